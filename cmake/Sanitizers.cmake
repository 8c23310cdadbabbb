# Sanitizer and fuzzer instrumentation for every target below the top directory.
#
# QUILLMERE_SANITIZE: AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer;
# any undefined-behaviour finding aborts, so a test that meets one fails. gcc or clang.
#
# QUILLMERE_BUILD_FUZZERS (declared at the top): the fuzz targets need clang's libFuzzer. Our code
# is compiled with coverage instrumentation (fuzzer-no-link) plus ASan and UBSan, so the fuzzer
# sees the branches of our own code; Qt itself is the system's uninstrumented build.
option(QUILLMERE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(MSVC AND (QUILLMERE_SANITIZE OR QUILLMERE_BUILD_FUZZERS))
    message(FATAL_ERROR "QUILLMERE_SANITIZE and QUILLMERE_BUILD_FUZZERS need gcc or clang")
endif()

set(_quillmere_sanitizers "")
if(QUILLMERE_SANITIZE OR QUILLMERE_BUILD_FUZZERS)
    set(_quillmere_sanitizers address,undefined)
endif()

if(QUILLMERE_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "QUILLMERE_BUILD_FUZZERS needs clang (configure with CXX=clang++)")
    endif()
    # Only the fuzz targets link libFuzzer's main (fuzz/CMakeLists.txt); the rest is instrumented.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(_quillmere_sanitizers)
    add_compile_options(-fsanitize=${_quillmere_sanitizers} -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=${_quillmere_sanitizers} -fno-sanitize-recover=undefined)
endif()
