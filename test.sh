#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

# Each stage's output also goes to a log here, where the closing line counts CTest's skipped tests.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${SPEECH_PACKAGES[@]}"
# The benchmarks are built too (not run): warnings as errors, and clang-tidy sees their sources.
build_project -DQUILLMERE_WERROR=ON -DQUILLMERE_BUILD_BENCHMARKS=ON
ctest --test-dir "$BUILD_DIR" --output-on-failure 2>&1 | tee "$logs/0"

# --- clang-tidy ----------------------------------------------------------------------------------
# The checks in .clang-tidy on our own sources as build/ compiles them (with the benchmarks), then
# the sources only the Windows build (build-windows) and the fuzz build (build-fuzz) compile, as
# they compile them; any finding fails. It runs after the stages that make those two builds; one
# of them missing (no Qt for Windows) is said, and its sources go unchecked.
static_analysis() {
    local builds=("$BUILD_DIR") build
    for build in build-windows build-fuzz; do
        if [[ -f "$build/compile_commands.json" ]]; then
            builds+=("$build")
        else
            say "== clang-tidy: no $build/compile_commands.json, the sources only it compiles go unchecked"
        fi
    done
    say "== clang-tidy on our sources (as ${builds[*]} compile them)"
    scripts/clang-tidy.sh "${builds[@]}"
}

# --- Sanitizers, fuzzing -------------------------------------------------------------------------
# The whole suite again, built with AddressSanitizer (and its leak checker) and
# UndefinedBehaviorSanitizer in build-asan: any finding fails its test. Tests labelled `valgrind`
# are left out there (memcheck cannot run a sanitized program). Then the fuzz targets (clang,
# libFuzzer) run for a bounded time in build-fuzz. Both run even if the other fails; set -e does
# not apply inside a function called with ||, so each step returns on failure itself.
sanitizer_suite() {
    say "== The suite under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (build-asan)"
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUILLMERE_SANITIZE=ON -DQUILLMERE_WERROR=ON >/dev/null || return 1
    cmake --build build-asan || return 1
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=1 \
        ctest --test-dir build-asan --output-on-failure -LE valgrind
}

fuzzers() {
    say "== Fuzzing the display-text pipeline (build-fuzz, libFuzzer)"
    # clang and its libFuzzer runtime (nothing to do when the first step installed them).
    ensure_packages clang libclang-rt-14-dev || return 1
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ \
        -DQUILLMERE_BUILD_FUZZERS=ON -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_WERROR=ON >/dev/null || return 1
    cmake --build build-fuzz --target fuzz_displaytext || return 1
    fuzz/run_fuzzers.sh build-fuzz 60
}

# --- Windows -------------------------------------------------------------------------------------
# The same sources as a 64-bit Windows program: the test suites built with Qt for Windows' DLLs
# (build-windows, faster to link) run under Wine; then the one-file program, built with Qt as
# static libraries (build-windows-onefile), is checked as it ships: its imports, alone in a folder
# under Wine, its relink kit. A part without its Qt for Windows says so; without either, the stage
# is counted as skipped (status 77).
windows() {
    local qt status=0 found=0
    rm -f build-windows/wine.retried # the runner's record of the starts it tried again
    ensure_packages "${WINDOWS_PACKAGES[@]}" || return 1
    if qt=$(qt_windows_dir); then
        found=1
        say "== The Windows build's suites under Wine (build-windows, Qt for Windows in $qt)"
        QUILLMERE_QT_WINDOWS=$qt cmake --workflow --preset windows || status=1
    else
        say "== Windows suites: skipped, no Qt for Windows found (set QUILLMERE_QT_WINDOWS to its folder)"
    fi
    if qt=$(qt_windows_static_dir); then
        found=1
        say "== The one-file Windows program under Wine (build-windows-onefile, static Qt in $qt)"
        QUILLMERE_QT_WINDOWS_STATIC=$qt cmake --workflow --preset windows-onefile || status=1
    else
        say "== One-file Windows program: skipped, no static Qt for Windows found" \
            "(set QUILLMERE_QT_WINDOWS_STATIC to its folder)"
    fi
    ((found)) || return 77
    return $status
}

# --- Packages ------------------------------------------------------------------------------------
# package.sh twice: here, and from a copy of the sources in another folder (other paths, new file
# times); the two dist/ folders must match byte for byte. Then lintian on the .deb, and the .deb
# installed, started from its menu entry and purged (as root only; it skips otherwise); the
# Windows zip unpacked and the installer run, the program started and uninstalled under Wine
# (skipped when there is no Qt for Windows).
packages() {
    say "== Packages: made twice in different folders, lintian, install and purge"
    ./package.sh || return 1
    local copy status=0 qt
    # The copy is elsewhere: it finds Qt for Windows only by its full path.
    qt=$(qt_windows_static_dir) || qt=""
    copy=$(mktemp -d) || return 1
    if tar -C . --exclude=./.git --exclude='./build*' --exclude=./dist --exclude=./.cache -cf - . \
            | tar -C "$copy" -x -m -f -; then
        SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)} QUILLMERE_QT_WINDOWS_STATIC=$qt \
            "$copy/package.sh" \
            && tests/package/same_packages.sh dist "$copy/dist" || status=1
    else
        status=1
    fi
    rm -rf "$copy"
    local deb=(dist/*.deb)
    tests/package/deb_lintian.sh "${deb[0]}" docs/packaging.md || status=1
    tests/package/deb_install.sh "${deb[0]}" || (($? == 77)) || status=1
    tests/package/windows_installer.sh dist || (($? == 77)) || status=1
    return $status
}

# Each stage runs even if another failed; status 77 means it was skipped, and says why.
passed=1 failed=0 skipped=0 # the plain suite: a failure there has ended the script already
stage() {
    local name=$1 status=0
    shift
    if "$@" 2>&1 | tee "$logs/$((passed + failed + skipped))"; then
        status=0
    else
        status=${PIPESTATUS[0]}
    fi
    if ((status == 0)); then
        passed=$((passed + 1))
    elif ((status == 77)); then
        skipped=$((skipped + 1))
        say "SKIPPED: $name"
    else
        failed=$((failed + 1))
        say "FAILED: $name"
    fi
}
stage "the Windows program under Wine" windows
stage "the suite under sanitizers" sanitizer_suite
stage "fuzzing" fuzzers
stage "clang-tidy" static_analysis
stage "packages" packages
# One closing line for the six stages (the plain suite, Windows, the sanitizer suite, fuzzing,
# clang-tidy, packages), then the tests CTest skipped in all of them (its closing list marks each
# "(Skipped)": a tool missing, status 77) and the Windows test programs' starts that Wine gave up
# on and the runner tried again (scripts/wine-run.sh).
tests_skipped=$(cat "$logs"/* | grep -cE '^[[:space:]]+[0-9]+ - .+ \(Skipped\)$' || true)
retried=0
[[ -f build-windows/wine.retried ]] && retried=$(wc -l <build-windows/wine.retried)
echo "stages: $passed passed, $failed failed, $skipped skipped; tests: $tests_skipped skipped;" \
    "Wine starts retried: $retried"
((failed == 0))
