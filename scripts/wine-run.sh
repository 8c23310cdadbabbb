#!/usr/bin/env bash
# Runs a Windows program of this build under Wine: wine-run.sh WINEPREFIX DLL_PATH PROGRAM [ARGS...]
# CTest starts the Windows build's test programs through it. WINEPREFIX is the build folder's own
# (made on first use); DLL_PATH (colon-separated Unix folders) goes on WINEPATH so the program
# finds the Qt and compiler DLLs. Wine's standard output of a console program arrives empty when
# redirected, so a QtTest program writes its log to a file (-o FILE,txt), shown afterwards. Wine
# hides the Unix QT_* variables from Windows programs and hands on WINEQT_* as QT_* instead.
set -uo pipefail
prefix=${1:?usage: wine-run.sh WINEPREFIX DLL_PATH PROGRAM [ARGS...]}
dll_path=$2
shift 2

export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
winepath=""
IFS=: read -r -a dirs <<<"$dll_path"
for dir in "${dirs[@]}"; do
    [[ -n "$dir" ]] && winepath+="${winepath:+;}Z:${dir//\//\\}"
done
while IFS='=' read -r name _; do
    export "WINE$name=${!name}"
done < <(env | grep -E '^QT_[A-Za-z0-9_]*=')
export WINEPATH="$winepath${WINEPATH:+;$WINEPATH}"

wine=$(command -v wine64 || command -v wine) || { echo "wine-run.sh: no wine found" >&2; exit 1; }
[[ -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64

# One prefix per build folder, made once; concurrent first uses wait for each other.
mkdir -p "$prefix"
(
    flock 9
    if [[ ! -f "$prefix/system.reg" ]]; then
        "$wine" wineboot --init >/dev/null 2>&1
        wineserver -w 2>/dev/null || true
    fi
) 9>"$prefix.lock"

program=$1
shift
# A QtTest program (it links Qt6Test) gets its log written to a file.
if grep -q -a 'Qt6Test' "$program" 2>/dev/null && [[ " $* " != *" -o "* ]]; then
    log=$(mktemp --suffix=.txt)
    # Rarely (seen once in CI, not in some hundreds of starts here) Wine gives up on a start within
    # a tenth of a second, silently, before the program has run: an empty log. Such a start is
    # tried once more; a program that fails by itself fails again, and its log says why.
    for attempt in 1 2; do
        "$wine" "$program" "$@" -o "Z:${log//\//\\},txt"
        status=$?
        ((status != 0)) && [[ ! -s "$log" && $attempt == 1 ]] || break
        echo "wine-run.sh: ${program##*/} ended with status $status before writing its log;" \
            "starting it once more" >&2
    done
    cat "$log"
    rm -f "$log"
    exit $status
fi
exec "$wine" "$program" "$@"
