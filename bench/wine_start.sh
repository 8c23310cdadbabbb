#!/usr/bin/env bash
# Start-up of the Windows program under Wine: the one-file program against the build with Qt's
# DLLs, taking turns (A B B A ...), after one warm-up run of each. Each run is timed from just
# before the process is spawned until its window is mapped on the X server with its caption
# (polled every 20 ms), then the program and the Wine server are ended, so every run includes
# Wine's own start (its server and services), as a program started first after logging in does. Prints medians as ROW lines for bench.sh's
# Windows table; the single runs go to standard error.
#   wine_start.sh RUNNER WINEPREFIX ONEFILE_EXE DLL_FOLDER RUNS
set -euo pipefail
runner=$1 prefix=$2 onefile=$3 dll_folder=$4 runs=$5

export WINEPREFIX=$prefix
unset WINEPATH
"$runner" "$prefix" "" wineboot
wineserver -w

# Milliseconds from spawn to the mapped window of one run of PROGRAM.
one_run() {
    local start end pid
    start=$(date +%s%N)
    "$runner" "$prefix" "" "$1" &
    pid=$!
    until xdotool search --onlyvisible --name '^Quillmere1\.0\.20140302$' >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window appeared" >&2; return 1; }
        if (($(date +%s%N) - start > 120000000000)); then
            echo "no window within 120 s: $1" >&2
            wineserver -k 2>/dev/null || true
            return 1
        fi
        sleep 0.02
    done
    end=$(date +%s%N)
    wineserver -k 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

one_run "$onefile" >/dev/null
one_run "$dll_folder/quillmere.exe" >/dev/null
: >"$prefix.onefile"
: >"$prefix.dll"
for i in $(seq "$runs"); do
    if ((i % 2)); then order=(onefile dll); else order=(dll onefile); fi
    for kind in "${order[@]}"; do
        if [[ $kind == onefile ]]; then exe=$onefile; else exe=$dll_folder/quillmere.exe; fi
        ms=$(one_run "$exe")
        echo "$kind run $i: $ms ms" >&2
        echo "$ms" >>"$prefix.$kind"
    done
done
a=$(median <"$prefix.onefile")
b=$(median <"$prefix.dll")
printf 'ROW\tStart-up under Wine, spawn to window mapped (median ms, %s runs each)\t%s\t%s\t%s\n' \
    "$runs" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
