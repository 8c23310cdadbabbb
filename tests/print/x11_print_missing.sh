#!/usr/bin/env bash
# The program copied alone into a folder, without its print plugin, under its own Xvfb: Ctrl+P
# shows an error box (captioned with the program's title) instead of printing, Enter closes it,
# and the window goes on: Exit still ends the program cleanly.
set -euo pipefail
program=$(realpath "${1:?usage: x11_print_missing.sh PROGRAM}")

if [[ -z "${QUILLMERE_UNDER_XVFB:-}" ]]; then
    export QUILLMERE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

source "$(dirname "$0")/../lib/x11.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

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
click "$win" "${QM_FIRST_ROW[@]}"
xdotool key --window "$win" ctrl+p

box=""
box_shown() {
    box=$(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null | grep -vx "$win" | head -n 1)
    [[ -n "$box" ]]
}
eventually box_shown || fail "no error box after Ctrl+P"
# The box goes on the key press: sending the release to it then fails.
xdotool key --window "$box" Return 2>/dev/null || true
box_gone() { ! xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null | grep -qvx "$win"; }
eventually box_gone || fail "the error box did not close on Enter"

exit_by_button "$win" "$pid" || fail "Exit did not end the program cleanly"
pid=""
echo "PASS: without its print plugin Ctrl+P shows an error box and the window goes on"
