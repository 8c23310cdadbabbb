#!/usr/bin/env bash
# The one-file Windows program as a user runs it: quillmere.exe copied alone into an empty folder
# whose name has a blank and Chinese characters, under Wine on its own Xvfb, with no DLL path and
# no Qt within reach: what the X server sees of the window (caption, fixed size, no maximise
# function), every topic's text read back from the pane after a keyboard walk through the list,
# reading aloud through the system's speech API (Wine's has no Mandarin voice: the box says so),
# each link opening exactly its address once (Wine hands web addresses to xdg-open: a stand-in
# records them), and Exit ending the program with status 0. The run writes nothing: the files
# and registry of a Wine prefix made for this run alone are the same before and after it.
#   wine_window.sh RUNNER PROGRAM SOURCE_DIR UPDATE_ADDRESS DONATE_ADDRESS [SCREENSHOT]
set -euo pipefail
runner=$1 program=$2 source_dir=$3 update_address=$4 donate_address=$5
screenshot=${6:-}

source "$source_dir/tests/lib/x11.sh"
run_under_xvfb "$0" "$@"

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    rm -rf "$work"' EXIT
pid=""

# The browser stand-in, first in PATH: one line per address handed to it.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
STANDIN
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
: >"$work/opened"

# The program alone: no DLL path, and none of Qt's variables.
folder="$work/读本 测试"
mkdir "$folder"
cp "$program" "$folder/quillmere.exe"
clear_wine_environment

# What the run could write to: every file of the Wine prefix (name, size, time) and its registry
# (keys and values), once Wine has made the prefix and its server has saved the registry and ended.
# The prefix is this run's own, made afresh: in one kept from an earlier run, what that run wrote
# would already be there "before", and a write would pass the second time.
# Left out is what Wine itself renews at every start: the drive links in dosdevices/, the times
# of the keys it refreshes and of folders (a saved registry file is a new file), and the display
# adapter's driver date and the names of the display and monitor device classes, which Wine's
# display driver writes again (or leaves out) whenever a program opens the display, and registry
# links (values over several lines), all Wine's own: the driver renews the one to the adapter.
prefix=$work/prefix
export WINEPREFIX=$prefix
"$runner" "$prefix" "" wineboot
wineserver -w
prefix_state() {
    (cd "$prefix" && find . -path ./dosdevices -prune -o -name '*.reg' -prune \
        -o -type d -printf '%p/\n' -o -printf '%p %s %T@\n' | sort)
    sed -e '/^#time=/d' -e '/^"DriverDateData"=/d' -e '/^@="\(Display adapters\|Monitors\)"$/d' \
        -e 's/^\(\[.*\]\) [0-9]*$/\1/' "$prefix"/*.reg |
        awk '/^"SymbolicLinkValue"=/ { link = 1 } !link { print } link && !/\\$/ { link = 0 }'
}
prefix_state >"$work/before"

"$runner" "$prefix" "" "$folder/quillmere.exe" &
pid=$!

# Wine starts slowly on a busy machine: up to 2 minutes.
win=$(find_window "$pid" 1200) || fail "no window captioned Quillmere1.0.20140302 appeared" \
    "(program $(kill -0 "$pid" 2>/dev/null && echo running || echo ended); windows seen:" \
    "$(xdotool search --name . getwindowname %@ 2>/dev/null | sort -u | tr '\n' '|'))"

# The caption, the fixed size, and the window functions: neither resize nor maximise.
check_window_frame "$win" move minimise close || fail "the window as the X server sees it"

# The keyboard walk: the first row by mouse, then Down through the list, the pane's text read
# back after each step.
click "$win" "${QM_FIRST_ROW[@]}"
sleep 0.5
for n in $(seq 1 39); do
    file=$source_dir/content/topics/$(printf "$QUILLMERE_TOPIC_FILE_PATTERN" "$n")
    expected=$(iconv -f GBK -t UTF-8 "$file" | normalise_text)
    if [[ $n == 13 && -n "$screenshot" ]]; then
        sleep 0.3
        import -window root "$screenshot"
    fi
    pane_shows "$expected" || fail "topic $n: the pane does not show its text"
    ((n < 39)) && xdotool key Down
    sleep 0.2
done
echo "all 39 topics read back"

# Reading aloud goes through the system's voices (SAPI, inside the program). Wine's speech API has
# one voice, not a Mandarin one, so the key brings the box that says exactly that, and how to add
# one (a program without its SAPI engine would say there is no speech service instead); Enter
# closes it and the window goes on. Nothing of this may write to the prefix either (checked at
# the end).
no_voice='没有找到普通话语音，无法朗读。请在 Windows 的“设置 > 时间和语言 > 语音”中添加中文（普通话）语音。'
xdotool key ctrl+shift+u
box=$(wait_for_box "$win" 600) || fail "Ctrl+Shift+U brought no box"
said=$(box_text "$box")
[[ "$said" == "$no_voice" ]] \
    || fail "the box after Ctrl+Shift+U does not say there is no Mandarin voice: ${said:-(no text copied)}"
close_box "$win" 100 || fail "Enter did not close the box about the voice"
echo "reading aloud: no Mandarin voice under Wine, said in a box, and the window goes on"

# Each link opens exactly its address, once.
click "$win" "${QM_UPDATE[@]}"
eventually_within 100 grep -q . "$work/opened" || fail "the update button opened nothing"
click "$win" "${QM_DONATE[@]}"
two_opened() { (($(wc -l <"$work/opened") >= 2)); }
eventually_within 100 two_opened || fail "the donation label opened nothing: $(cat "$work/opened")"
sleep 1
printf '%s\n%s\n' "$update_address" "$donate_address" | cmp -s - "$work/opened" \
    || fail "addresses opened: $(cat "$work/opened")"

# Exit ends the program with status 0.
exit_by_button "$win" "$pid" || fail "Exit did not end the program cleanly"
pid=""

# Nothing written: no file of the prefix made, changed or removed, no registry value.
wineserver -w
prefix_state >"$work/after"
cmp -s "$work/before" "$work/after" || {
    diff "$work/before" "$work/after" | head -40 >&2
    fail "the run changed the Wine prefix (files or registry)"
}
[[ "$(cd "$folder" && ls -A)" == quillmere.exe ]] \
    || fail "the run left files beside the program: $(cd "$folder" && ls -A)"
echo "the run wrote nothing: the prefix's files and registry are as they were"
echo "PASS: the Windows program under Wine"
