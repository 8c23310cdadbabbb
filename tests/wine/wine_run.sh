#!/usr/bin/env bash
# scripts/wine-run.sh with a stand-in for wine: which failed starts it tries again (only one that
# ended within a second before the QtTest log was made, once, said and recorded), and that none of
# the host's QT_* variables is handed to the Windows program (only the WINEQT_* a test sets).
#   wine_run.sh RUNNER
set -euo pipefail
runner=$(realpath "${1:?usage: wine_run.sh RUNNER}")
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/prefix"
: >"$work/prefix/system.reg" # a prefix already made: no wineboot
printf 'stands in for a program linking Qt6Test\n' >"$work/suite.exe"

# The stand-in: each start appends a line to starts; then it does what the current case says for
# that start (the case's actions, one a start, the last repeated): fast (fail at once, no log),
# slow (fail after 1.2 s, no log), log (write the log, then fail) or pass (write the log).
cat >"$work/wine" <<'STANDIN'
#!/usr/bin/env bash
program=$1
shift
env | grep -E '^(WINE)?QT_' | sort >"$WORK/environment"
echo "$program" >>"$WORK/starts"
read -r -a actions <"$WORK/actions"
n=$(wc -l <"$WORK/starts")
action=${actions[n - 1]:-${actions[-1]}}
log=""
while (($#)); do [[ $1 == -o ]] && { log=${2#Z:}; log=${log%,txt}; log=${log//\\//}; }; shift; done
case $action in
    fast) exit 3 ;;
    slow) sleep 1.2; exit 3 ;;
    log) echo "FAIL!  : the suite's own failure" >"$log"; exit 1 ;;
    pass) echo "PASS   : all" >"$log"; exit 0 ;;
esac
STANDIN
chmod +x "$work/wine"
export WORK=$work WINE=$work/wine

# case: actions of the successive starts, the starts made, the status, retries recorded.
cases=(
    "pass       1 0 0"
    "fast pass  2 0 1"
    "fast fast  2 3 1"
    "slow pass  1 3 0"
    "log pass   1 1 0"
)
for row in "${cases[@]}"; do
    read -r -a fields <<<"$row"
    starts=${fields[-3]} expected_status=${fields[-2]} retries=${fields[-1]}
    echo "${fields[*]:0:${#fields[@]}-3}" >"$work/actions"
    rm -f "$work/starts" "$work/prefix.retried"
    status=0
    "$runner" "$work/prefix" "" "$work/suite.exe" >"$work/out" 2>"$work/err" || status=$?
    what="starts ${fields[*]:0:${#fields[@]}-3}"
    (($(wc -l <"$work/starts") == starts)) || fail "$what: started $(wc -l <"$work/starts") times, not $starts"
    ((status == expected_status)) || fail "$what: status $status, not $expected_status"
    recorded=0
    [[ -f "$work/prefix.retried" ]] && recorded=$(wc -l <"$work/prefix.retried")
    ((recorded == retries)) || fail "$what: $recorded retries recorded, not $retries"
    said=$(grep -c 'RETRIED' "$work/err" || true)
    ((said == retries)) || fail "$what: the retry said $said times on standard error, not $retries"
    [[ "$expected_status" == 3 ]] || grep -q '^\(PASS\|FAIL\)' "$work/out" \
        || fail "$what: the log was not shown"
done
echo "retried only a start that ended within a second before its log was made, once, said"

# The host's QT_* stay on this side; a test's WINEQT_* go through.
echo pass >"$work/actions"
rm -f "$work/starts"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 WINEQT_QPA_PLATFORM=offscreen \
    "$runner" "$work/prefix" "" "$work/suite.exe" >/dev/null 2>&1 || fail "the runner failed"
grep -q '^WINEQT_' <(grep -v '^WINEQT_QPA_PLATFORM=offscreen$' "$work/environment") \
    && fail "host QT_* variables handed to the Windows program:"$'\n'"$(cat "$work/environment")"
grep -qx 'WINEQT_QPA_PLATFORM=offscreen' "$work/environment" \
    || fail "the test's WINEQT_QPA_PLATFORM did not reach the program"
echo "PASS: wine-run.sh retries only a start Wine gave up on, loudly, and hands on no host QT_*"
