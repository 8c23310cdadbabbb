#!/usr/bin/env bash
# Makes the relink kit of a one-file Windows build (Qt's LGPL-3.0, section 4: users may relink the
# program with a Qt of their own): the program's own object files and compiled resources exactly
# as built, the build's link command as relink.sh, and a README.
#   make_relink_kit.sh BUILD_DIR QT_DIR KIT_DIR
# KIT_DIR is made afresh. In relink.sh Qt's folder becomes its one argument, the build's files
# paths inside the kit, and the compiler is found on the path.
set -euo pipefail
build=$(cd "${1:?usage: make_relink_kit.sh BUILD_DIR QT_DIR KIT_DIR}" && pwd)
qt=$(cd "${2:?}" && pwd)
kit=${3:?}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

fail() { echo "make_relink_kit.sh: $*" >&2; exit 1; }

# The link command as ninja runs it (CMake wraps it in ": && ... && :").
command=$(ninja -C "$build" -t commands quillmere.exe | tail -n 1)
command=${command#: && }
command=${command% && :}
[[ "$command" == *" -o quillmere.exe "* ]] || fail "no link command for quillmere.exe in $build"

rm -rf "$kit"
mkdir -p "$kit/obj"
read -r -a words <<<"$command"
compiler=${words[0]##*/}
args=()
for word in "${words[@]:1}"; do
    case $word in
        "$qt"/*)
            args+=("\"\$QT${word#"$qt"}\"") ;;
        -Wl,--out-implib,* | -ffile-prefix-map=*)
            ;;  # an import library of the program (nothing links against it); a compile option
        -* | quillmere.exe)
            args+=("$word") ;;
        *)
            [[ -f "$build/$word" ]] || fail "the link command names $word, which is not in the build"
            path=${word#./}
            path=${path//\/.\//\/}
            mkdir -p "$kit/obj/$(dirname "$path")"
            cp "$build/$word" "$kit/obj/$path"
            args+=("obj/$path") ;;
    esac
done

{
    echo '#!/bin/sh'
    echo '# Relinks quillmere.exe from the object files in obj/ against Qt for Windows built as static'
    echo '# libraries, and writes it beside this script:  ./relink.sh QT_DIR'
    echo 'set -eu'
    echo 'QT=$(cd -- "${1:?usage: relink.sh QT_DIR (Qt for Windows, static libraries)}" && pwd)'
    echo 'cd -- "$(dirname -- "$0")"'
    printf '%s' "$compiler"
    printf ' \\\n    %s' "${args[@]}"
    printf '\n'
    echo 'echo "quillmere.exe relinked; x86_64-w64-mingw32-strip --strip-unneeded quillmere.exe makes it smaller"'
} >"$kit/relink.sh"
chmod 755 "$kit/relink.sh"

versions=$(dpkg-query -W -f '    ${Package} ${Version}\n' g++-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev 2>/dev/null || true)
{
    sed -e "s|@COMPILER@|$compiler|" "$source_dir/res/windows/onefile/RELINK.txt"
    printf '%s\n' "$versions"
    # strip writes this time into the program's header: with it, the published bytes.
    if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
        printf '\nWith the unmodified Qt, stripping the result as the published program was stripped,\n'
        printf '    SOURCE_DATE_EPOCH=%s x86_64-w64-mingw32-strip --strip-unneeded quillmere.exe\n' \
            "$SOURCE_DATE_EPOCH"
        printf 'gives the published quillmere.exe byte for byte.\n'
    fi
} >"$kit/README.txt"
