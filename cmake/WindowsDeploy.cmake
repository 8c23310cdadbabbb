# The Windows deploy folder. `cmake --install <build> --prefix DIR` makes DIR a folder that runs
# on a clean Windows with nothing else installed: the program, the Qt DLLs it loads, the plugins
# Qt loads at run time, the compiler's runtime DLLs and the licence texts that come with them.
# There is no windeployqt here, so the list is ours: when the program starts using another Qt
# module or plugin, add it below (the Wine window test runs the folder with no other Qt around).
set(_qt "${QT6_INSTALL_PREFIX}")

install(TARGETS quillmere RUNTIME DESTINATION .)
install(TARGETS quillmere_print quillmere_speech LIBRARY DESTINATION "${QUILLMERE_PLUGIN_DIR}")

set(_qt_modules Core Gui Widgets PrintSupport TextToSpeech)
foreach(_module IN LISTS _qt_modules)
    install(FILES "${_qt}/bin/Qt6${_module}.dll" DESTINATION .)
endforeach()
# Qt finds its plugins in these folders beside the program.
install(FILES "${_qt}/plugins/platforms/qwindows.dll" DESTINATION platforms)
install(FILES "${_qt}/plugins/styles/qwindowsvistastyle.dll" DESTINATION styles)
# Reading aloud with Windows' own voices (SAPI 5).
install(FILES "${_qt}/plugins/texttospeech/qtexttospeech_sapi.dll" DESTINATION texttospeech)
install(FILES ${QUILLMERE_MINGW_RUNTIME_DLLS} DESTINATION .)

# Licences: Qt's (LGPL: with where its source is), the compiler runtime's and the print font's
# (which, like Qt's translations, is inside the program: WindowsBundledData.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/WindowsLicences.cmake)
quillmere_install_windows_licences("${PROJECT_SOURCE_DIR}/res/windows/LICENSES.txt" "${_qt}")

# What ships is stripped: the program, its print and speech plugins and the compiler's runtime
# DLLs (Qt's DLLs and plugins come stripped).
set(_stripped quillmere.exe ${QUILLMERE_PRINT_PLUGIN_NAME} ${QUILLMERE_SPEECH_PLUGIN_NAME})
foreach(_dll IN LISTS QUILLMERE_MINGW_RUNTIME_DLLS)
    get_filename_component(_name "${_dll}" NAME)
    list(APPEND _stripped "${_name}")
endforeach()
install(CODE "
    foreach(_file ${_stripped})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${_file}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")
