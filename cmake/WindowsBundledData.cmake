# The data files the Windows program carries inside itself, as resources under :/bundled (found
# through src/platform/core/bundledfolder.cpp): Qt's Chinese translations, and the print font cut down
# to the characters the program prints. Windows has neither; other systems have both installed.
#   quillmere_bundled_data(TARGET)   adds them to TARGET on Windows, nothing elsewhere
function(quillmere_bundled_data target)
    if(NOT WIN32)
        return()
    endif()
    # Qt's own translations (message box buttons, context menus, print dialogs) for Chinese
    # systems, from Debian's architecture-independent qt6-translations-l10n; other systems get
    # Qt's English. The print font, WenQuanYi Micro Hei from Debian's fonts-wqy-microhei: in its
    # PDFs every character reads back as itself (see src/print/plugin/printfont.cpp).
    find_path(QUILLMERE_QT_TRANSLATIONS_DIR qtbase_zh_CN.qm
        PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    find_file(QUILLMERE_PRINT_FONT wqy-microhei.ttc
        PATHS /usr/share/fonts/truetype/wqy NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    # Debian's Python, which has fontTools (python3-fonttools), before any other on the path.
    find_program(QUILLMERE_PYTHON3 python3 HINTS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)

    # The font's first face, with every character of what can be printed from the program's own
    # texts: the topics, the introduction, the emergency card, and the headings and footers the
    # print code adds.
    set(font "${CMAKE_CURRENT_BINARY_DIR}/bundled/wqy-microhei.ttf")
    set(topics "")
    foreach(n RANGE 1 39)
        quillmere_topic_file_name(name ${n})
        list(APPEND topics "${PROJECT_SOURCE_DIR}/content/topics/${name}")
    endforeach()
    file(GLOB_RECURSE print_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/print/*.cpp")
    set(script "${PROJECT_SOURCE_DIR}/tools/subset_print_font.py")
    add_custom_command(OUTPUT "${font}"
        COMMAND "${QUILLMERE_PYTHON3}" "${script}" "${QUILLMERE_PRINT_FONT}" 0 "${font}"
            --gbk ${topics} --utf8 "${PROJECT_SOURCE_DIR}/content/introduction.txt"
            "${PROJECT_SOURCE_DIR}/content/card.txt" ${print_sources}
        DEPENDS "${script}" "${QUILLMERE_PRINT_FONT}" ${topics}
            "${PROJECT_SOURCE_DIR}/content/introduction.txt" "${PROJECT_SOURCE_DIR}/content/card.txt"
            ${print_sources}
        COMMENT "Cutting the print font down to the printed characters"
        VERBATIM)

    set(translations "${QUILLMERE_QT_TRANSLATIONS_DIR}/qtbase_zh_CN.qm"
        "${QUILLMERE_QT_TRANSLATIONS_DIR}/qtbase_zh_TW.qm")
    foreach(file IN LISTS translations)
        get_filename_component(name "${file}" NAME)
        set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "translations/${name}")
    endforeach()
    set_source_files_properties("${font}" PROPERTIES
        QT_RESOURCE_ALIAS "fonts/wqy-microhei.ttf" GENERATED ON)
    qt_add_resources(${target} "bundled" PREFIX "/bundled" FILES ${translations} "${font}")
endfunction()
