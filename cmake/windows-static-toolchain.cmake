# Toolchain for the one-file Windows program (the `windows-onefile` preset): as
# windows-toolchain.cmake, with Qt for Windows built as static libraries.
#
# QUILLMERE_QT_WINDOWS_STATIC is its one setting (a cache setting, or the environment variable of
# that name): by default ../shared/qt6-mingw64-static beside this checkout.
if(NOT QUILLMERE_QT_WINDOWS_STATIC)
    if(DEFINED ENV{QUILLMERE_QT_WINDOWS_STATIC})
        set(QUILLMERE_QT_WINDOWS_STATIC "$ENV{QUILLMERE_QT_WINDOWS_STATIC}")
    else()
        get_filename_component(QUILLMERE_QT_WINDOWS_STATIC
            "${CMAKE_CURRENT_LIST_DIR}/../../shared/qt6-mingw64-static" ABSOLUTE)
    endif()
endif()
set(QUILLMERE_QT_WINDOWS_STATIC "${QUILLMERE_QT_WINDOWS_STATIC}" CACHE PATH
    "Qt for Windows as static libraries (its prefix)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLMERE_QT_WINDOWS_STATIC)

# That Qt's toolchain file names the compiler settings it chain-loads by the absolute path of the
# machine it was built on; the folder beside it (../toolchains, as for the DLL build) is used.
if(NOT QT_CHAINLOAD_TOOLCHAIN_FILE
        AND EXISTS "${QUILLMERE_QT_WINDOWS_STATIC}/../toolchains/mingw-w64-x86_64.cmake")
    get_filename_component(QT_CHAINLOAD_TOOLCHAIN_FILE
        "${QUILLMERE_QT_WINDOWS_STATIC}/../toolchains/mingw-w64-x86_64.cmake" ABSOLUTE)
endif()

set(QUILLMERE_QT_WINDOWS "${QUILLMERE_QT_WINDOWS_STATIC}")
include("${CMAKE_CURRENT_LIST_DIR}/windows-toolchain.cmake")
