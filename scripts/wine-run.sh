#!/usr/bin/env bash
# Runs a Windows program of this build under Wine: wine-run.sh WINEPREFIX DLL_PATH PROGRAM [ARGS...]
# CTest starts the Windows build's test programs through it. WINEPREFIX is the build folder's own
# (made on first use); DLL_PATH (colon-separated Unix folders) goes on WINEPATH so the program
# finds the Qt and compiler DLLs. Wine's standard output of a console program arrives empty when
# redirected, so a QtTest program writes its log to a file (-o FILE,txt), shown afterwards.
# Wine hides the Unix QT_* variables from Windows programs and hands on WINEQT_* as QT_*: only
# what a test sets as WINEQT_* reaches the program, never the host's own QT_QPA_PLATFORM & co.
# WINE names another wine to run (the runner's own test uses a stand-in).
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
export WINEPATH="$winepath${WINEPATH:+;$WINEPATH}"

wine=${WINE:-}
if [[ -z "$wine" ]]; then
    wine=$(command -v wine64 || command -v wine) || { echo "wine-run.sh: no wine found" >&2; exit 1; }
    [[ -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64
fi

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
    logdir=$(mktemp -d)
    log=$logdir/log.txt
    # Rarely (seen once in CI, not in some hundreds of starts here) Wine gives up on a start at
    # once, silently, before the program has run. Only such a start is tried once more: one that
    # ended within a second with no log made (the program makes it first thing). Each retry is
    # said on standard error and recorded in WINEPREFIX.retried, which ./test.sh counts; any other
    # failure is the program's own, and its log says why.
    for attempt in 1 2; do
        started=${EPOCHREALTIME/[^0-9]/}  # microseconds, whatever the locale's decimal point
        "$wine" "$program" "$@" -o "Z:${log//\//\\},txt"
        status=$?
        ((status != 0 && attempt == 1)) && [[ ! -e "$log" ]] || break
        elapsed=$((${EPOCHREALTIME/[^0-9]/} - started))
        ((elapsed < 1000000)) || break
        elapsed=$((elapsed / 1000))
        echo "wine-run.sh: RETRIED: ${program##*/} ended with status $status after $elapsed ms" \
            "without making its log; starting it once more" >&2
        echo "${program##*/}: status $status after $elapsed ms" >>"$prefix.retried"
    done
    [[ -e "$log" ]] && cat "$log"
    rm -rf "$logdir"
    exit $status
fi
exec "$wine" "$program" "$@"
