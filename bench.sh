#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (Release, in build-bench/) and prints one table:
# Quillmere against a bare Qt baseline measured in the same run, alternately, as medians; then
# the start-up step by step. With Qt for Windows (see scripts/common.sh, qt_windows_dir), the
# Windows program's start-up under Wine too, from its deploy folder (build-bench-windows/).
# Details of every measurement go to standard error; the tables go to standard output.
# Repetitions can be changed with BENCH_STARTUP_RUNS, BENCH_SWITCH_ROUNDS, BENCH_TEXT_REPETITIONS,
# BENCH_SPEECH_FIRST_USES, BENCH_SPEECH_LATER_USES.
#
#   ./bench.sh           the tables
#   ./bench.sh profile   the start-up's profile only: instructions per step (callgrind), the
#                        files the start looks up (strace), and the steps' times
# With Qt for Windows (both the DLLs and the static libraries) a second table compares the
# one-file Windows program with the DLL build under Wine (BENCH_WINE_RUNS start-ups each) and
# lists the sizes of what ships (the zip, installer and relink kit from dist/, made by package.sh).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

MODE=${1:-all}
[[ "$MODE" == all || "$MODE" == profile ]] || { say "usage: ./bench.sh [profile]"; exit 2; }

BENCH_BUILD_DIR=build-bench
STARTUP_RUNS=${BENCH_STARTUP_RUNS:-60}     # start-ups of each, after 3 warm-up runs of each
SWITCH_ROUNDS=${BENCH_SWITCH_ROUNDS:-40}   # rounds of 39 topic switches, after one warm-up round
TEXT_REPETITIONS=${BENCH_TEXT_REPETITIONS:-30}
SPEECH_FIRST_USES=${BENCH_SPEECH_FIRST_USES:-10}
SPEECH_LATER_USES=${BENCH_SPEECH_LATER_USES:-40}
WINE_RUNS=${BENCH_WINE_RUNS:-10}           # Wine start-ups of each, after one warm-up run of each

ensure_packages "${BUILD_PACKAGES[@]}" "${SPEECH_PACKAGES[@]}" xvfb xauth xdotool libbenchmark-dev
[[ "$MODE" == profile ]] && ensure_packages valgrind strace python3
cmake -S . -B "$BENCH_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUILLMERE_BUILD_BENCHMARKS=ON -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_WERROR=ON >/dev/null
cmake --build "$BENCH_BUILD_DIR" -j2 >/dev/null

# The Windows program and the bare window built the same way, each with the Qt DLLs beside it
# as in the deploy folder people install. Another Qt for Windows (a static one) goes to another
# folder: windows_build QT_DIR BUILD_DIR.
windows_build() {
    local qt=$1 dir=$2
    QUILLMERE_QT_WINDOWS=$qt cmake -S . -B "$dir" -G Ninja \
        --toolchain "$PWD/cmake/windows-toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DQUILLMERE_BUILD_BENCHMARKS=ON -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_WERROR=ON >/dev/null
    cmake --build "$dir" -j2 --target quillmere quillmere_startup_probe quillmere_startup_bare \
        >/dev/null
    rm -rf "$dir/deploy"
    cmake --install "$dir" --prefix "$dir/deploy" >/dev/null
    local exe built
    for exe in quillmere_startup_probe quillmere_startup_bare; do
        built=$dir/$exe.exe # where the Windows build puts its programs, beside the DLLs it made
        [[ -f "$built" ]] || built=$dir/bench/$exe.exe
        x86_64-w64-mingw32-strip --strip-unneeded -o "$dir/deploy/$exe.exe" "$built"
    done
}
windows_dir=""
if [[ "$MODE" == all ]] && qt_windows=$(qt_windows_dir); then
    ensure_packages "${WINDOWS_PACKAGES[@]}"
    windows_dir=build-bench-windows
    windows_build "$qt_windows" "$windows_dir"
fi

bin="$BENCH_BUILD_DIR/bench"
work=$(mktemp -d)
rows="$work/rows"
xvfb_pid=""
stop_xvfb() {
    [[ -n "$xvfb_pid" ]] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
}
wine_prefix=""
stop_wine() {
    [[ -n "$wine_prefix" ]] && WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null || true
}
trap 'stop_wine; stop_xvfb; rm -rf "$work"' EXIT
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
# Xvfb puts the pointer in the middle of the screen, over the program's centred window but not
# over the bare one: each window the pointer enters loads the cursor theme. Both start with the
# pointer away from them, in the screen's far corner.
xdotool mousemove 2399 999

# Runs one measurement and keeps its table rows. A measurement that fails is run once more, in
# case something else on a shared machine got in its way; a second failure ends the script.
measure() {
    local out
    if ! out=$("$@"); then
        say "-- failed; once more: ${*##*/}"
        out=$("$@")
    fi
    grep -E '^(ROW|STEP)' <<<"$out" >>"$rows"
}

if [[ "$MODE" == profile ]]; then
    bench/startup_profile.sh "$bin" "$work" "$STARTUP_RUNS"
    exit 0
fi

say "== topic text ($TEXT_REPETITIONS interleaved repetitions each)"
measure "$bin/quillmere_topictext_bench" --benchmark_repetitions="$TEXT_REPETITIONS"
say "== start-up and peak memory ($STARTUP_RUNS runs each, alternating)"
measure "$bin/quillmere_startup_bench" "$bin/quillmere_startup_probe" \
    "$bin/quillmere_startup_bare" "$STARTUP_RUNS" 3
say "== topic switch ($SWITCH_ROUNDS rounds of 39, alternating)"
measure "$bin/quillmere_switch_bench" "$SWITCH_ROUNDS"
say "== read aloud ($SPEECH_FIRST_USES first uses, $SPEECH_LATER_USES later uses, one topic read through)"
# Against a Speech Dispatcher of its own (no sound card needed, topic 36 read through fast),
# logging little; no window needs the X server here, and offscreen gives the window the keys
# without a window manager.
QT_QPA_PLATFORM=offscreen SPEECHD_LOG_LEVEL=1 SPEECHD_ESPEAK_MAX_RATE=20000 measure tests/speech/speechd_run.sh "$bin/quillmere_speech_bench" \
    "$SPEECH_FIRST_USES" "$SPEECH_LATER_USES"
if [[ -n "$windows_dir" ]]; then
    say "== start-up of the Windows program under Wine ($STARTUP_RUNS runs each, alternating)"
    # One Wine server for all the runs, as on a desktop where Wine is already running. The
    # DLLs are found beside the programs (no search path); Qt's X11 platform is not Windows'.
    wine_prefix="$PWD/$windows_dir/wine"
    scripts/wine-run.sh "$wine_prefix" "" cmd /c exit >/dev/null 2>&1 || true
    WINEPREFIX=$wine_prefix wineserver -p 2>/dev/null || true # fails when one runs already
    QUILLMERE_BENCH_EMULATOR="$PWD/scripts/wine-run.sh;$wine_prefix;" \
        measure env -u QT_QPA_PLATFORM "$bin/quillmere_startup_bench" \
        --name "Wine, Windows program and its DLLs" \
        "$windows_dir/deploy/quillmere_startup_probe.exe" \
        "$windows_dir/deploy/quillmere_startup_bare.exe" "$STARTUP_RUNS" 3
fi

qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo unknown)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
printf '\nQuillmere benchmarks, %s; %s, %s cores; Qt %s; load average at the end: %s\n\n' \
    "$(date -u '+%Y-%m-%d %H:%M UTC')" "${cpu:-unknown CPU}" "$(nproc)" "$qt" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '| Measurement | Quillmere | Bare Qt | Ratio | Goal | Met |\n'
printf '|---|---:|---:|---:|---|---|\n'
awk -F'\t' '$1 == "ROW" { printf "| %s | %s | %s | %s | %s | %s |\n", $2, $3, $4, $5, $6, $7 }' "$rows"
printf '\nStart-up step by step (median ms of each step; they need not add up to the whole)\n\n'
printf '| Where | Step | Quillmere | Bare Qt | Difference | Processor: Quillmere | Bare Qt | Difference |\n'
printf '|---|---|---:|---:|---:|---:|---:|---:|\n'
awk -F'\t' '$1 == "STEP" { printf "| %s | %s | %s | %s | %s | %s | %s | %s |\n", $2, $3, $4, $5, $6, $7, $8, $9 }' "$rows"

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
    # In a Wine prefix of this run's own, and with no X11 platform named: Qt for Windows has none,
    # and would show only its error box.
    env -u QT_QPA_PLATFORM bench/wine_start.sh scripts/wine-run.sh "$work/wine-prefix" \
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
