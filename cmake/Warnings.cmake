# Warnings on for our own targets; QUILLMERE_WERROR makes them errors (the test script sets it).
option(QUILLMERE_WERROR "Treat compiler warnings as errors" OFF)

function(quillmere_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${QUILLMERE_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
            -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
            $<$<BOOL:${QUILLMERE_WERROR}>:-Werror>)
    endif()
endfunction()
