#!/usr/bin/env bash
# Starts the real program under its own Xvfb and checks what the X server sees of the window:
# the caption, fixed size hints, no maximise function, position and icon. Then clicks Exit and
# checks that the program ends.
set -euo pipefail
program=${1:?usage: x11_window.sh PROGRAM}

source "$(dirname "$0")/lib/x11.sh"
run_under_xvfb "$0" "$@"

has_icon() { xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (64 x 64)'; }

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

win=$(find_window "$pid") || fail "no window appeared"

# The caption, the fixed size, and the window functions: no maximise. The Linux program leaves
# resizing in the Motif functions; its size hints keep the size fixed.
check_window_frame "$win" resize move minimise close || fail "the window as the X server sees it"

# Centred on the 1280x800 desktop (no window manager: the frame is the window).
geometry=$(xdotool getwindowgeometry "$win")
grep -qE '^[[:space:]]+Position: 259,101 ' <<<"$geometry" || fail "not centred: $geometry"

# The window has its icon.
eventually has_icon || fail "no 64x64 window icon"

# Exit ("退出") ends the program at once.
exit_by_button "$win" "$pid" || fail "Exit did not end the program cleanly"
trap - EXIT
echo "PASS: x11 window"
