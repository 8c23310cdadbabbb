# What differs between the platforms the program is built for, in one place.

# The Windows program is one file when Qt for Windows is built as static libraries
# (WindowsStatic.cmake), a folder with Qt's DLLs otherwise (WindowsDeploy.cmake).
get_target_property(_qt_core_type Qt6::Core TYPE)
if(WIN32 AND _qt_core_type STREQUAL "STATIC_LIBRARY")
    set(QUILLMERE_ONE_FILE ON)
else()
    set(QUILLMERE_ONE_FILE OFF)
endif()

# Printing and reading aloud are plugins of the program's own, which the window loads on their
# first use (src/CMakeLists.txt). Their files sit beside the program in the build tree and in the
# Windows folder; elsewhere they are installed in a folder of their own under the library folder,
# which the program finds as a path from its own (one level further down: a shared object right
# under lib/quillmere would have the Debian package run ldconfig when installed and removed).
include(GNUInstallDirs)
if(WIN32)
    set(QUILLMERE_PLUGIN_DIR .)
    set(_plugins_from_program .)
else()
    set(QUILLMERE_PLUGIN_DIR "${CMAKE_INSTALL_LIBDIR}/quillmere/plugins")
    file(RELATIVE_PATH _plugins_from_program "${CMAKE_INSTALL_FULL_BINDIR}"
        "${CMAKE_INSTALL_PREFIX}/${QUILLMERE_PLUGIN_DIR}")
endif()
foreach(_plugin print speech)
    string(TOUPPER ${_plugin} _upper)
    set(QUILLMERE_${_upper}_PLUGIN_NAME "quillmere_${_plugin}${CMAKE_SHARED_MODULE_SUFFIX}")
    set(QUILLMERE_${_upper}_PLUGIN_INSTALLED
        "${_plugins_from_program}/${QUILLMERE_${_upper}_PLUGIN_NAME}")
endforeach()

# The translations and the print font inside the Windows program.
include(${CMAKE_CURRENT_LIST_DIR}/WindowsBundledData.cmake)

# Code page 936: Qt's "GBK" decoder exists only where Qt has ICU (Debian's Qt). Qt for Windows
# without ICU decodes with the system's own converter. Elsewhere, the ICU source reports at run
# time that this Qt cannot show the handbook.
# The tests encode with the same means, to check that stored texts round-trip.
if(QT_FEATURE_icu OR NOT WIN32)
    set(QUILLMERE_CODEPAGE936_SOURCE platform/core/codepage936_icu.cpp)
    set(QUILLMERE_TEST_CODEPAGE936_ENCODER_SOURCE codepage936encoder_icu.cpp)
else()
    set(QUILLMERE_CODEPAGE936_SOURCE platform/core/codepage936_windows.cpp)
    set(QUILLMERE_TEST_CODEPAGE936_ENCODER_SOURCE codepage936encoder_windows.cpp)
endif()

# Reading aloud: which of the speech engine's voices is Mandarin, and what to install for one.
# Windows' speech API on Windows, Speech Dispatcher elsewhere.
if(WIN32)
    set(QUILLMERE_MANDARIN_VOICE_SOURCE speech/plugin/mandarinvoice_sapi.cpp)
else()
    set(QUILLMERE_MANDARIN_VOICE_SOURCE speech/plugin/mandarinvoice_speechd.cpp)
endif()

# The tests' reading of their own resident memory.
if(WIN32)
    set(QUILLMERE_TEST_RESIDENT_MEMORY_SOURCE residentmemory_windows.cpp)
    set(QUILLMERE_TEST_RESIDENT_MEMORY_LIBS psapi)
else()
    set(QUILLMERE_TEST_RESIDENT_MEMORY_SOURCE residentmemory_linux.cpp)
    set(QUILLMERE_TEST_RESIDENT_MEMORY_LIBS "")
endif()

# What the start-up probe (bench/) reads about its own process: peak memory, processor time.
if(WIN32)
    set(QUILLMERE_BENCH_PROCESS_STATS_SOURCE processstats_windows.cpp)
    set(QUILLMERE_BENCH_PROCESS_STATS_LIBS psapi)
else()
    set(QUILLMERE_BENCH_PROCESS_STATS_SOURCE processstats_linux.cpp)
    set(QUILLMERE_BENCH_PROCESS_STATS_LIBS "")
endif()

# The program's module resources: icon, manifest and version block, on Windows only (elsewhere
# the window icon comes from the Qt resources and the desktop entry).
function(quillmere_module_resources target)
    if(WIN32)
        enable_language(RC)
        target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/res/quillmere.rc")
        if(MSVC)
            # The manifest is ours, not the linker's.
            target_link_options(${target} PRIVATE /MANIFEST:NO)
        endif()
    endif()
endfunction()

# The compiler's runtime DLLs that a MinGW-built program loads: shipped beside it, and on the path
# of programs run under Wine.
if(WIN32 AND MINGW)
    set(QUILLMERE_MINGW_RUNTIME_DLLS "")
    foreach(_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${_dll}
            OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(_path "${_path}" REALPATH)
        if(NOT EXISTS "${_path}")
            message(FATAL_ERROR "The compiler's runtime ${_dll} was not found (${_path})")
        endif()
        list(APPEND QUILLMERE_MINGW_RUNTIME_DLLS "${_path}")
    endforeach()
endif()

# A Windows program built here runs under Wine: CTest starts test programs through the runner,
# with a Wine prefix of this build folder's own and the Qt and compiler DLLs on its path.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(_dll_dirs "${QT6_INSTALL_PREFIX}/bin")
    foreach(_dll IN LISTS QUILLMERE_MINGW_RUNTIME_DLLS)
        get_filename_component(_dir "${_dll}" DIRECTORY)
        list(APPEND _dll_dirs "${_dir}")
    endforeach()
    list(REMOVE_DUPLICATES _dll_dirs)
    string(REPLACE ";" ":" _dll_path "${_dll_dirs}")
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "${PROJECT_SOURCE_DIR}/scripts/wine-run.sh;${PROJECT_BINARY_DIR}/wine;${_dll_path}")

    # Wine keeps the host's QT_* variables from Windows programs and hands on WINEQT_* as QT_*:
    # the widget tests' platform goes that way. Qt for Windows' offscreen platform finds fonts
    # only as files in one folder (no fontconfig, no system fonts): the widget tests get Debian's
    # CJK fonts, which carry Latin letters too.
    set(QUILLMERE_OFFSCREEN_ENVIRONMENT "WINEQT_QPA_PLATFORM=offscreen")
    find_path(QUILLMERE_TEST_FONT_DIR NotoSansCJK-Regular.ttc
        PATHS /usr/share/fonts/opentype/noto NO_CMAKE_FIND_ROOT_PATH)
    if(QUILLMERE_TEST_FONT_DIR)
        list(APPEND QUILLMERE_OFFSCREEN_ENVIRONMENT "WINEQT_QPA_FONTDIR=Z:${QUILLMERE_TEST_FONT_DIR}")
    endif()
else()
    # The widget tests' environment: Qt's offscreen platform, no window manager needed.
    set(QUILLMERE_OFFSCREEN_ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
