#!/usr/bin/env bash
# Starts the real program under its own Xvfb and checks what the X server sees of the window:
# the caption, fixed size hints, no maximise function, position and icon. Then clicks Exit and
# checks that the program ends.
set -euo pipefail
program=${1:?usage: x11_window.sh PROGRAM}

source "$(dirname "$0")/lib/x11.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

has_icon() { xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (64 x 64)'; }

if [[ -z "${QUILLMERE_UNDER_XVFB:-}" ]]; then
    export QUILLMERE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

win=$(find_window "$pid") || fail "no window appeared"

props=$(xprop -id "$win")
echo "$props" | grep -F 'WM_NAME(UTF8_STRING) = "Quillmere1.0.20140302"' >/dev/null \
    || fail "WM_NAME is not exactly Quillmere1.0.20140302: $(echo "$props" | grep WM_NAME)"
echo "$props" | grep -F '_NET_WM_NAME(UTF8_STRING) = "Quillmere1.0.20140302"' >/dev/null \
    || fail "_NET_WM_NAME is not exactly Quillmere1.0.20140302"
echo "$props" | grep -E 'program specified minimum size: 761 by 598' >/dev/null \
    || fail "minimum size hint is not 761x598"
echo "$props" | grep -E 'program specified maximum size: 761 by 598' >/dev/null \
    || fail "maximum size hint is not 761x598"

# _MOTIF_WM_HINTS: flags, functions, decorations, ... ; bit 4 (16) of functions is maximise.
motif=$(xprop -id "$win" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
[[ -n "$motif" ]] || fail "no _MOTIF_WM_HINTS"
IFS=', ' read -r -a hint <<<"$motif"
(( hint[0] & 1 )) || fail "_MOTIF_WM_HINTS sets no functions: $motif"
(( hint[1] & 16 )) && fail "maximise function offered: $motif"
(( hint[1] & 8 )) || fail "minimise function missing: $motif"

# Centred on the 1280x800 desktop (no window manager: the frame is the window).
geometry=$(xdotool getwindowgeometry "$win")
echo "$geometry" | grep -F 'Position: 259,101' >/dev/null || fail "not centred: $geometry"
echo "$geometry" | grep -F 'Geometry: 761x598' >/dev/null || fail "wrong size: $geometry"

# The window has its icon.
eventually has_icon || fail "no 64x64 window icon"

# Exit ("退出") ends the program at once.
exit_by_button "$win" "$pid" || fail "Exit did not end the program cleanly"
trap - EXIT
echo "PASS: x11 window"
