#!/usr/bin/env bash
# Runs each fuzz target for a bounded time, seeded from the shipped topic texts and the store's
# fixtures, and prints its executions and the coverage it reached. Fails when a target finds a
# crash or a broken property (the input is kept in BUILD_DIR/fuzz/artifacts/).
# Usage: fuzz/run_fuzzers.sh BUILD_DIR [SECONDS]
set -euo pipefail
build_dir=$(realpath "${1:?usage: run_fuzzers.sh BUILD_DIR [SECONDS]}")
seconds=${2:-60}
source_dir=$(realpath "$(dirname "$0")/..")

status=0
for target in fuzz_displaytext; do
    work="$build_dir/fuzz/$target.run"
    mkdir -p "$work/corpus" "$build_dir/fuzz/artifacts"
    log="$work/last.log"
    echo "== $target: ${seconds}s, seeds: content/topics/ and tests/fixtures/store/"
    # The first corpus folder takes what the run finds; the seed folders are only read.
    rc=0
    "$build_dir/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -artifact_prefix="$build_dir/fuzz/artifacts/$target-" \
        "$work/corpus" "$source_dir/content/topics" "$source_dir/tests/fixtures/store" \
        >"$log" 2>&1 || rc=$?
    # Seeds read, coverage at the end, and the final statistics.
    grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$log" || true
    grep -E '^stat::' "$log" || true
    if ((rc != 0)); then
        echo "== $target FAILED (exit $rc); its report:"
        grep -vE '^#[0-9]+[[:space:]]' "$log" | tail -n 60
        status=1
    fi
done
exit "$status"
