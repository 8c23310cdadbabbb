#!/usr/bin/env bash
# A whole run of the real program under its own Xvfb and `strace -f`: it starts, walks all 39
# topics, opens both links (through a stand-in for the desktop's opener) and ends with Exit. From
# the trace of the program's own processes we check that it created, wrote, renamed or deleted no
# file, and that each link click ran the opener once with the exact address.
set -euo pipefail
usage="usage: files_untouched.sh PROGRAM UPDATE_ADDRESS DONATE_ADDRESS"
program=${1:?$usage}
update_address=${2:?$usage}
donate_address=${3:?$usage}

source "$(dirname "$0")/../lib/x11.sh"
run_under_xvfb "$0" "$@"
failures=()
fail_now() { echo "FAIL: $*" >&2; exit 1; }
check() { echo "FAIL: $*" >&2; failures+=("$*"); }

work=$(mktemp -d)
strace_pid=""
cleanup() {
    # strace ends the program it started when it is told to end.
    if [[ -n "$strace_pid" ]]; then kill "$strace_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The desktop's opener: with no desktop environment, Qt opens a web address by running the first
# `xdg-open` on PATH with the address as its one argument. The stand-in records each run's
# arguments, one line a run, and opens nothing.
mkdir -m 0700 "$work/bin" "$work/home" "$work/runtime"
standin=$work/bin/xdg-open
opened=$work/opened.log
cat >"$standin" <<EOF
#!/bin/bash
{ printf '%s' "\$#"; printf '\t%s' "\$@"; printf '\n'; } >>'$opened'
EOF
chmod +x "$standin"
: >"$opened"

# A fresh, empty home and runtime directory, so that nothing depends on (or lands in) the user's
# own; with XDG_RUNTIME_DIR unset Qt itself would create /tmp/runtime-$USER. No session bus: libdbus
# would otherwise autolaunch one through dbus-launch (when installed), a daemon of the desktop's
# that outlives the program and keeps its own files.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime PATH="$work/bin:$PATH"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
export QT_QPA_PLATFORM=xcb
# In the sanitizer build: LeakSanitizer's exit check needs ptrace, which strace holds (leaks are
# the leak tests' job).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The program's output goes to an anonymous pipe (not a file, so its writes there are no file
# writes); strace writes one trace file per process (-ff), -y names the file behind each fd.
exec 3> >(cat >"$work/program.log")
output_pid=$!
strace -f -ff -y -s 4096 -o "$work/trace" -e trace=%file,%desc,%process "$program" >&3 2>&3 &
strace_pid=$!

win=$(find_window "$strace_pid") || fail_now "no window appeared"

# Walk every topic: click the first row, then Down to the last.
click "$win" "${QM_FIRST_ROW[@]}"
for _ in $(seq 38); do
    xdotool key --window "$win" Down
done

line_count() { wc -l <"$opened"; }
opened_lines() { [[ $(line_count) -ge $1 ]]; }
click "$win" "${QM_UPDATE[@]}"
eventually_within 100 opened_lines 1 || check "the update button opened nothing"
click "$win" "${QM_DONATE[@]}"
eventually_within 100 opened_lines 2 || check "the donation label opened nothing"

# Exit ends the program; strace ends with it and its last traced child.
click "$win" "${QM_EXIT[@]}"
wait_for_end "$strace_pid" || fail_now "program still running 20 s after Exit"
status=0
wait "$strace_pid" || status=$?
strace_pid=""
exec 3>&-
wait "$output_pid" || true

# Each click ran the opener exactly once, with the exact address as its one argument.
expected=$(printf '1\t%s\n1\t%s' "$update_address" "$donate_address")
if [[ "$(cat "$opened")" != "$expected" ]]; then
    check "the opener's runs differ from one run per click:"$'\n'"$(cat "$opened")"$'\n'"expected:"$'\n'"$expected"
fi

# The trace: one file per process or thread, trace.PID; the main process's starts with its execve.
main_pid=""
for file in "$work"/trace.*; do
    head -n 1 "$file" | grep -qF "execve(\"$program\", " && main_pid=${file##*.}
done
[[ -n "$main_pid" ]] || fail_now "no trace of the program"

# What a process does from its execve of the stand-in on is the stand-in's (as is any process it
# starts); what Qt's forked child does before that execve is the program's and is checked.
standin_runs=()
excluded=()
program_part=$work/program.trace
: >"$program_part"
children_after() { # FILE LINE: pids a process started from LINE on
    tail -n +"$2" "$1" | sed -nE 's/^(clone|clone3|fork|vfork)\(.*\) = ([0-9]+)$/\2/p'
}
exclude_tree() {
    local pid
    for pid in "$@"; do
        excluded+=("$pid")
        exclude_tree $(children_after "$work/trace.$pid" 1)
    done
}
for file in "$work"/trace.*; do
    pid=${file##*.}
    [[ "$pid" =~ ^[0-9]+$ ]] || continue
    exec_line=$(grep -nF "execve(\"$standin\", " "$file" | grep -E '\) = 0$' | head -n 1 | cut -d: -f1 || true)
    if [[ -n "$exec_line" ]]; then
        standin_runs+=("$pid")
        exclude_tree $(children_after "$file" "$exec_line")
        head -n $((exec_line - 1)) "$file" | sed "s/^/$pid /" >>"$program_part"
    fi
done
for file in "$work"/trace.*; do
    pid=${file##*.}
    [[ "$pid" =~ ^[0-9]+$ ]] || continue
    [[ " ${standin_runs[*]} ${excluded[*]} " == *" $pid "* ]] && continue
    sed "s/^/$pid /" "$file" >>"$program_part"
done
[[ ${#standin_runs[@]} -eq 2 ]] \
    || check "the program ran the stand-in opener ${#standin_runs[@]} times, not twice"

# Every call that changes a file, by the program's own processes. Exceptions, each the toolkit's
# and no file of the program's:
#  - /dev/null: a device that discards what is written to it; nothing is stored.
#  - fontconfig's cache under $HOME/.cache/fontconfig: fontconfig (under Qt's font database)
#    rebuilds its per-user cache when the system cache is out of date.
# Sockets (the X server), pipes (the output pipe, Qt's process pipes) and eventfds are not files:
# writes to them are counted for the summary only. A write to anything else, even an fd strace
# could not name, counts as a file write.
awk -v home="$HOME" -v main="$main_pid" '
function path_of(annotated,   start) {
    start = index(annotated, "<")
    return start ? substr(annotated, start + 1, length(annotated) - start - 1) : annotated
}
function allowed(path) {
    if (path == "/dev/null") { used["/dev/null (a device)"]++; return 1 }
    if (index(path, home "/.cache/fontconfig/") == 1) { used["fontconfig cache"]++; return 1 }
    return 0
}
{
    pid = $1
    line = substr($0, length(pid) + 2)
    if (line !~ /^[a-z_0-9]+\(/) next
    name = substr(line, 1, index(line, "(") - 1)
    failed = line ~ /\) = -1 [A-Z]+/
    ret = line; sub(/.*\) = /, "", ret)
}
# Besides the opener (left out above), the program starts no other program.
name ~ /^execve/ && !failed && pid != main {
    ran[pid ": " substr(line, 1, 200)]++
    next
}
name ~ /^(open|openat|openat2|creat)$/ {
    if (name != "creat" && line !~ /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC/) next
    if (failed) { attempts[line]++; next }
    if (!allowed(path_of(ret))) bad[pid ": " line]++
    next
}
name ~ /^(rename|renameat|renameat2|unlink|unlinkat|mkdir|mkdirat|rmdir|link|linkat|symlink|symlinkat|truncate|mknod|mknodat|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat|futimesat|setxattr|lsetxattr|removexattr|lremovexattr)$/ {
    if (failed) { attempts[line]++; next }
    target = line; sub(/^[a-z_0-9]+\(([0-9A-Z_]+<[^>]*>, )?"/, "", target); sub(/".*/, "", target)
    if (!allowed(target)) bad[pid ": " line]++
    next
}
name ~ /^(write|pwrite64|writev|pwritev|pwritev2|ftruncate|fallocate|fchmod|fchown|fsetxattr|fremovexattr|sendfile|copy_file_range)$/ {
    fd = line; sub(/^[a-z_0-9]+\(/, "", fd); sub(/>.*/, ">", fd)
    target = path_of(fd)
    if (target ~ /^(socket|pipe|anon_inode):/) {
        kind = target; sub(/:.*/, "", kind); nonfile[kind]++
    } else if (!allowed(target)) {
        bad[pid ": " substr(line, 1, 200)]++
    }
}
END {
    for (b in bad) { print "FILE CHANGED: " b " (x" bad[b] ")"; found = 1 }
    for (r in ran) { print "PROGRAM STARTED: " r; found = 1 }
    for (k in nonfile) print "  writes to " k " (not a file): " nonfile[k]
    for (a in attempts) print "  failed attempt, nothing changed: " a
    for (u in used) print "  exception used: " u " (x" used[u] ")"
    exit found
}' "$program_part" >"$work/verdict" || check "the program changed files or started another program (see above)"

echo "Summary of the trace:"
echo "  program: pid $main_pid and its threads and children, $(wc -l <"$program_part") calls traced"
echo "  excluded: the stand-in opener's runs (pids ${standin_runs[*]:-none}, from their execve on;"\
     "they write its record $opened)${excluded[*]:+ and the processes they started (${excluded[*]})}"
sort "$work/verdict"
grep -q 'exception used' "$work/verdict" || echo "  no exception was needed"

# The program ended, and ended cleanly (strace exits with the program's status, 128+N for signal N).
[[ $status -eq 0 ]] || check "the program ended with status $status after Exit"$'\n'"$(tail -n 5 "$work/program.log")"

if ((${#failures[@]})); then
    echo "FAIL: ${#failures[@]} check(s) failed" >&2
    exit 1
fi
echo "PASS: the program created, wrote, renamed and deleted no file"
