# Warnings on for our own targets; QUILLMERE_WERROR makes them errors (the test script sets it).
option(QUILLMERE_WERROR "Treat compiler warnings as errors" OFF)

# Every target of ours calls this: the compiler's warnings, and Qt's defines that turn implicit
# conversions into compile errors: no QString from or to a narrow string without saying its
# encoding (QStringLiteral, u"...", QString::fromUtf8, toUtf8), no QUrl from a bare string, and
# no connection whose signal's argument narrows into the slot's.
function(quillmere_warnings target)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
        QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${QUILLMERE_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
            -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
            $<$<BOOL:${QUILLMERE_WERROR}>:-Werror>)
    endif()
endfunction()
