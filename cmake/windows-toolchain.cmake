# Toolchain for the 64-bit Windows build (the `windows` preset): mingw-w64 with Qt for Windows.
#
# QUILLMERE_QT_WINDOWS is the one setting: the Qt for Windows prefix (a cache setting, or the
# environment variable of that name). By default the shared build beside this checkout.
if(NOT QUILLMERE_QT_WINDOWS)
    if(DEFINED ENV{QUILLMERE_QT_WINDOWS})
        set(QUILLMERE_QT_WINDOWS "$ENV{QUILLMERE_QT_WINDOWS}")
    else()
        get_filename_component(QUILLMERE_QT_WINDOWS
            "${CMAKE_CURRENT_LIST_DIR}/../../shared/qt6-mingw64" ABSOLUTE)
    endif()
endif()
set(QUILLMERE_QT_WINDOWS "${QUILLMERE_QT_WINDOWS}" CACHE PATH "Qt for Windows (its prefix)")
# CMake reads this file again for its own test projects: hand the setting on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLMERE_QT_WINDOWS)

set(_qt_toolchain "${QUILLMERE_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
if(NOT EXISTS "${_qt_toolchain}")
    message(FATAL_ERROR "No Qt for Windows at QUILLMERE_QT_WINDOWS=\"${QUILLMERE_QT_WINDOWS}\" "
        "(looked for ${_qt_toolchain}); point the setting at a Qt 6 built for x86_64 Windows")
endif()
# Qt's own toolchain file chain-loads the compiler settings it was built with.
include("${_qt_toolchain}")
