#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (Release, in build-bench/) and prints one table:
# Quillmere against a bare Qt baseline measured in the same run, alternately, as medians.
# Details of every measurement go to standard error; the table goes to standard output.
# Repetitions can be changed with BENCH_STARTUP_RUNS, BENCH_SWITCH_ROUNDS, BENCH_TEXT_REPETITIONS.
# With Qt for Windows (both the DLLs and the static libraries) a second table compares the
# one-file Windows program with the DLL build under Wine (BENCH_WINE_RUNS start-ups each) and
# lists the sizes of what ships (the zip, installer and relink kit from dist/, made by package.sh).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

BENCH_BUILD_DIR=build-bench
STARTUP_RUNS=${BENCH_STARTUP_RUNS:-60}     # start-ups of each, after 3 warm-up runs of each
SWITCH_ROUNDS=${BENCH_SWITCH_ROUNDS:-40}   # rounds of 39 topic switches, after one warm-up round
TEXT_REPETITIONS=${BENCH_TEXT_REPETITIONS:-30}
WINE_RUNS=${BENCH_WINE_RUNS:-10}           # Wine start-ups of each, after one warm-up run of each

ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth libbenchmark-dev
cmake -S . -B "$BENCH_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUILLMERE_BUILD_BENCHMARKS=ON -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_WERROR=ON >/dev/null
cmake --build "$BENCH_BUILD_DIR" -j2 >/dev/null

bin="$BENCH_BUILD_DIR/bench"
work=$(mktemp -d)
rows="$work/rows"
xvfb_pid=""
stop_xvfb() {
    [[ -n "$xvfb_pid" ]] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
}
trap 'stop_xvfb; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"   # both sides alike; keeps Qt's warning about it quiet
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

# Our own X server. It picks a free display itself and names it once it accepts connections
# (xvfb-run -a can pick the same number as another run starting at the same moment). -noreset:
# otherwise it resets whenever its last client leaves, and the next start-up waits for that
# reset or is refused during it. Wide enough for the real window (centred) and the bare one (at
# the left edge) side by side.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 2400x1000x24 \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        cat "$work/xvfb.log" >&2
        say "Xvfb did not start."
        exit 1
    fi
    sleep 0.1
done
[[ -s "$work/display" ]] || { say "Xvfb named no display within 10 s."; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# Runs one measurement and keeps its table rows. A measurement that fails is run once more, in
# case something else on a shared machine got in its way; a second failure ends the script.
measure() {
    local out
    if ! out=$("$@"); then
        say "-- failed; once more: ${*##*/}"
        out=$("$@")
    fi
    grep '^ROW' <<<"$out" >>"$rows"
}

say "== topic text ($TEXT_REPETITIONS interleaved repetitions each)"
measure "$bin/quillmere_topictext_bench" --benchmark_repetitions="$TEXT_REPETITIONS"
say "== start-up and peak memory ($STARTUP_RUNS runs each, alternating)"
measure "$bin/quillmere_startup_bench" "$bin/quillmere_startup_probe" \
    "$bin/quillmere_startup_bare" "$STARTUP_RUNS" 3
say "== topic switch ($SWITCH_ROUNDS rounds of 39, alternating)"
measure "$bin/quillmere_switch_bench" "$SWITCH_ROUNDS"

qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo unknown)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
printf '\nQuillmere benchmarks, %s; %s, %s cores; Qt %s; load average at the end: %s\n\n' \
    "$(date -u '+%Y-%m-%d %H:%M UTC')" "${cpu:-unknown CPU}" "$(nproc)" "$qt" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '| Measurement | Quillmere | Bare Qt | Ratio | Goal | Met |\n'
printf '|---|---:|---:|---:|---|---|\n'
awk -F'\t' '{ printf "| %s | %s | %s | %s | %s | %s |\n", $2, $3, $4, $5, $6, $7 }' "$rows"

# --- Windows: the one-file program against the build with Qt's DLLs, under Wine ----------------
# Each built Release with no tests in a folder of its own, and installed as it ships (the one file;
# the DLL build's folder).
windows_bench() {
    local qt_dll qt_static
    if ! qt_dll=$(qt_windows_dir) || ! qt_static=$(qt_windows_static_dir); then
        say "== Windows: skipped, needs Qt for Windows as DLLs and as static libraries"
        return 0
    fi
    ensure_packages "${WINDOWS_PACKAGES[@]}"
    local kind toolchain qt
    for kind in dll onefile; do
        if [[ $kind == dll ]]; then
            toolchain=windows-toolchain.cmake qt=(-DQUILLMERE_QT_WINDOWS="$qt_dll")
        else
            toolchain=windows-static-toolchain.cmake qt=(-DQUILLMERE_QT_WINDOWS_STATIC="$qt_static")
        fi
        cmake -S . -B "$BENCH_BUILD_DIR-windows-$kind" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/$toolchain" "${qt[@]}" \
            -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_WERROR=ON >/dev/null
        cmake --build "$BENCH_BUILD_DIR-windows-$kind" -j2 >/dev/null
        cmake --install "$BENCH_BUILD_DIR-windows-$kind" --prefix "$work/$kind" >/dev/null
    done

    say "== Windows start-up under Wine ($WINE_RUNS runs each, alternating)"
    local wine_rows=$work/wine_rows
    bench/wine_start.sh scripts/wine-run.sh "$PWD/$BENCH_BUILD_DIR-windows-onefile/wine" \
        "$work/onefile/quillmere.exe" "$work/dll" "$WINE_RUNS" | grep '^ROW' >"$wine_rows"
    printf '\n| Windows, under Wine | One file | DLL build | Ratio |\n|---|---:|---:|---:|\n'
    awk -F'\t' '{ printf "| %s | %s | %s | %s |\n", $2, $3, $4, $5 }' "$wine_rows"

    # Sizes in MiB; the packages only when dist/ holds those of this version.
    mib() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1048576 }'; }
    local version name
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BENCH_BUILD_DIR-windows-onefile/CMakeCache.txt")
    name=Quillmere-$version-win64
    printf '\n| What ships for Windows | Size (MiB) | Limit |\n|---|---:|---|\n'
    printf '| quillmere.exe, one file, stripped | %s | 16 |\n' "$(mib "$work/onefile/quillmere.exe")"
    printf '| DLL build: its folder, all files | %s | |\n' \
        "$(du -sb "$work/dll" | awk '{ printf "%.1f", $1 / 1048576 }')"
    local file
    for file in "$name.zip" "$name-setup.exe" "$name-relink.zip"; do
        if [[ -f dist/$file ]]; then
            printf '| %s | %s | %s |\n' "$file" "$(mib "dist/$file")" \
                "$([[ $file == "$name.zip" ]] && echo 8)"
        else
            printf '| %s | (run ./package.sh) | |\n' "$file"
        fi
    done
}
windows_bench
