#!/usr/bin/env bash
# The start-up's profile (./bench.sh profile runs it on its own X server): the probe build of
# the program against the bare window, each run to its first full frame.
#   startup_profile.sh BENCH_BIN_DIR WORK_DIR RUNS
# 1. Instructions per step, counted by callgrind: exact and repeatable on a busy machine.
# 2. The files each start looks up and opens (strace): the loader's and the toolkit's searches.
# 3. The time of every step (median of RUNS alternated starts; noisy when the machine is busy).
set -euo pipefail
bin=$1 work=$2 runs=$3
here=$(dirname "$0")
probe="$bin/quillmere_startup_probe"
bare="$bin/quillmere_startup_bare"
export QT_QPA_PLATFORM=xcb

printf '\nStart-up profile, %s; %s cores; load average %s\n\n' "$(date -u '+%Y-%m-%d %H:%M UTC')" \
    "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"

for side in probe bare; do
    program=${!side}
    "$program" >/dev/null # fills the page and font caches
    valgrind --tool=callgrind --callgrind-out-file="$work/$side.callgrind" "$program" \
        >/dev/null 2>"$work/$side.valgrind" || { cat "$work/$side.valgrind" >&2; exit 1; }
    strace -f -o "$work/$side.strace" -e trace=%file,execve "$program" >/dev/null 2>&1
done
"$here/startup_profile.py" "$work/probe.callgrind" "$work/bare.callgrind"

# Failed look-ups are the searches: a library or plugin looked for in folders where it is not,
# translations tried under several names.
count() { grep -cE "$2" "$work/$1.strace" || true; }
printf '\n| Files, by strace (calls) | Quillmere | Bare Qt |\n|---|---:|---:|\n'
printf '| file system calls (open, stat, access, readlink) | %s | %s |\n' \
    "$(count probe '^[0-9]+ +[a-z]')" "$(count bare '^[0-9]+ +[a-z]')"
printf '| of which failed (not found) | %s | %s |\n' "$(count probe 'ENOENT')" "$(count bare 'ENOENT')"
printf '| shared libraries opened | %s | %s |\n' \
    "$(count probe 'openat\(.*\.so[.0-9]*", .* = [0-9]')" "$(count bare 'openat\(.*\.so[.0-9]*", .* = [0-9]')"
printf '| of which Qt plugins | %s | %s |\n' \
    "$(count probe 'openat\(.*/plugins/.*\.so", .* = [0-9]')" \
    "$(count bare 'openat\(.*/plugins/.*\.so", .* = [0-9]')"
printf '| translation files looked for | %s | %s |\n' \
    "$(count probe 'translations/')" "$(count bare 'translations/')"

printf '\n| Step (median ms, %s alternated starts each) | Quillmere | Bare Qt | Difference |' "$runs"
printf ' Processor: Quillmere | Bare Qt | Difference |\n|---|---:|---:|---:|---:|---:|---:|\n'
"$bin/quillmere_startup_bench" "$probe" "$bare" "$runs" 3 |
    awk -F'\t' '$1 == "STEP" { printf "| %s | %s | %s | %s | %s | %s | %s |\n", $3, $4, $5, $6, $7, $8, $9 }'
