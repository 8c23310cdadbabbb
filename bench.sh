#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (Release, in build-bench/) and prints one table:
# Quillmere against a bare Qt baseline measured in the same run, alternately, as medians.
# Details of every measurement go to standard error; the table goes to standard output.
# Repetitions can be changed with BENCH_STARTUP_RUNS, BENCH_SWITCH_ROUNDS, BENCH_TEXT_REPETITIONS,
# BENCH_SPEECH_FIRST_USES, BENCH_SPEECH_LATER_USES.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

BENCH_BUILD_DIR=build-bench
STARTUP_RUNS=${BENCH_STARTUP_RUNS:-60}     # start-ups of each, after 3 warm-up runs of each
SWITCH_ROUNDS=${BENCH_SWITCH_ROUNDS:-40}   # rounds of 39 topic switches, after one warm-up round
TEXT_REPETITIONS=${BENCH_TEXT_REPETITIONS:-30}
SPEECH_FIRST_USES=${BENCH_SPEECH_FIRST_USES:-10}
SPEECH_LATER_USES=${BENCH_SPEECH_LATER_USES:-40}

ensure_packages "${BUILD_PACKAGES[@]}" "${SPEECH_PACKAGES[@]}" xvfb xauth libbenchmark-dev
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
say "== read aloud ($SPEECH_FIRST_USES first uses, $SPEECH_LATER_USES later uses, one topic read through)"
# Against a Speech Dispatcher of its own (no sound card needed), logging little; no window
# needs the X server here, and offscreen gives the window the keys without a window manager.
QT_QPA_PLATFORM=offscreen SPEECHD_LOG_LEVEL=1 measure tests/speech/speechd_run.sh "$bin/quillmere_speech_bench" \
    "$SPEECH_FIRST_USES" "$SPEECH_LATER_USES"

qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo unknown)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
printf '\nQuillmere benchmarks, %s; %s, %s cores; Qt %s; load average at the end: %s\n\n' \
    "$(date -u '+%Y-%m-%d %H:%M UTC')" "${cpu:-unknown CPU}" "$(nproc)" "$qt" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '| Measurement | Quillmere | Bare Qt | Ratio | Goal | Met |\n'
printf '|---|---:|---:|---:|---|---|\n'
awk -F'\t' '{ printf "| %s | %s | %s | %s | %s | %s |\n", $2, $3, $4, $5, $6, $7 }' "$rows"
