# The one-file Windows program: Qt as static libraries and the compiler's runtime (-static) linked
# into quillmere.exe, which then imports only Windows' own DLLs and runs copied alone into any
# folder. The translations and the print font are resources inside it (WindowsBundledData.cmake).
# `cmake --install <build> --prefix DIR` makes DIR what ships: the program and LICENSES/.
# No link time in the program's header: relinking the same objects (the relink kit) gives the
# same bytes.
target_link_options(quillmere PRIVATE -static -Wl,--no-insert-timestamp)

# Qt's CMake links each module's default plugins into the program by itself; these are the ones
# it needs (the Windows platform, the native style), no other platform (direct2d, offscreen,
# minimal) and no image format plugin, not even ico (the form reads its window icon itself).
# Qt6::TextToSpeech's default engine, SAPI (the system's voices), comes in the same way.
qt_import_plugins(quillmere
    INCLUDE_BY_TYPE platforms Qt6::QWindowsIntegrationPlugin
    INCLUDE_BY_TYPE styles Qt6::QWindowsVistaStylePlugin
    EXCLUDE_BY_TYPE imageformats)

install(TARGETS quillmere RUNTIME DESTINATION .)
# Licences: Qt's (LGPL: where its source is, and the relink kit), the compiler runtime's and the
# font's.
include(${CMAKE_CURRENT_LIST_DIR}/WindowsLicences.cmake)
quillmere_install_windows_licences("${PROJECT_SOURCE_DIR}/res/windows/onefile/LICENSES.txt"
    "${QT6_INSTALL_PREFIX}")

# What ships is stripped.
install(CODE "
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/quillmere.exe\" COMMAND_ERROR_IS_FATAL ANY)")
