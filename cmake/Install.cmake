# What `cmake --install` puts under the prefix: the program, and on free desktops its desktop
# entry, AppStream metadata and theme icons, all named by the reverse-DNS application id, and its
# manual page.
include(GNUInstallDirs)

if(WIN32 AND QUILLMERE_ONE_FILE)
    # The program alone, with its licences.
    include(cmake/WindowsStatic.cmake)
elseif(WIN32)
    # A folder of its own, the program at its top with what it needs beside it.
    include(cmake/WindowsDeploy.cmake)
else()
    install(TARGETS quillmere
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
        BUNDLE DESTINATION .)
    install(TARGETS quillmere_print quillmere_speech LIBRARY DESTINATION "${QUILLMERE_PLUGIN_DIR}")
endif()

if(UNIX AND NOT APPLE)
    set(_desktop_dir "${PROJECT_SOURCE_DIR}/res/desktop")

    install(FILES "${_desktop_dir}/${QUILLMERE_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

    # The metadata carries the maker's addresses from the build settings, escaped for XML.
    # Given away free of charge, under no published licence.
    set(QUILLMERE_METAINFO_LICENSE "LicenseRef-freeware")
    quillmere_xml_escape(QUILLMERE_METAINFO_DEVELOPER "${QUILLMERE_SITE_NAME}")
    quillmere_xml_escape(QUILLMERE_METAINFO_HOMEPAGE "${QUILLMERE_UPDATE_SITE_URL}")
    quillmere_xml_escape(QUILLMERE_METAINFO_DONATION "${QUILLMERE_DONATE_URL}")
    quillmere_xml_escape(QUILLMERE_METAINFO_SCREENSHOT
        "https://${QUILLMERE_SITE_HOST}/docs/screenshot.png")
    configure_file("${_desktop_dir}/${QUILLMERE_APP_ID}.metainfo.xml.in"
        "${PROJECT_BINARY_DIR}/${QUILLMERE_APP_ID}.metainfo.xml" @ONLY)
    install(FILES "${PROJECT_BINARY_DIR}/${QUILLMERE_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

    # The manual page, gzipped as Debian installs them; -n leaves the name and time out of the
    # header, so the same page always gives the same bytes.
    find_program(QUILLMERE_GZIP gzip REQUIRED)
    set(_manpage "${PROJECT_BINARY_DIR}/quillmere.1")
    add_custom_command(OUTPUT "${_manpage}.gz"
        COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/res/man/quillmere.1" "${_manpage}"
        COMMAND "${QUILLMERE_GZIP}" -n -9 -f "${_manpage}"
        DEPENDS "${PROJECT_SOURCE_DIR}/res/man/quillmere.1"
        VERBATIM)
    add_custom_target(quillmere_manpage ALL DEPENDS "${_manpage}.gz")
    install(FILES "${_manpage}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

    # The PNGs drawn by tools/make_icon.py, under the name the desktop entry asks for.
    foreach(_size 16 32 48 64 128 256)
        install(FILES "${PROJECT_SOURCE_DIR}/res/icons/hicolor/${_size}x${_size}/apps/quillmere.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps"
            RENAME "${QUILLMERE_APP_ID}.png")
    endforeach()
endif()
