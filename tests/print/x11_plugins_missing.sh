#!/usr/bin/env bash
# The program copied alone into a folder, without its print and speech plugins, under its own
# Xvfb: Ctrl+P, then Ctrl+Shift+U, each show a box (captioned with the program's title) instead of
# printing or reading, Enter closes it, and the window goes on: Exit still ends the program
# cleanly.
set -euo pipefail
program=$(realpath "${1:?usage: x11_plugins_missing.sh PROGRAM}")

source "$(dirname "$0")/../lib/x11.sh"
run_under_xvfb "$0" "$@"

work=$(mktemp -d)
pid=""
cleanup() {
    if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 0700 "$work/home" "$work/runtime" "$work/alone"
cp "$program" "$work/alone/"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb LANG=C LC_ALL=C LANGUAGE=

"$work/alone/$(basename "$program")" &
pid=$!
win=$(find_window "$pid") || fail "no window appeared"
for keys in ctrl+p ctrl+shift+u; do
    click "$win" "${QM_FIRST_ROW[@]}" # the window active again: no window manager gives it back
    xdotool key --window "$win" "$keys"
    wait_for_box "$win" >/dev/null || fail "no box after $keys"
    close_box "$win" || fail "the box after $keys did not close on Enter"
done

exit_by_button "$win" "$pid" || fail "Exit did not end the program cleanly"
pid=""
echo "PASS: without its plugins Ctrl+P and Ctrl+Shift+U each show a box and the window goes on"
