#!/usr/bin/env bash
# Starts the real program with the accessibility bus, in its own D-Bus session and X server, and
# lets an AT-SPI client (what screen readers use) read and drive the window.
set -euo pipefail
program=${1:?usage: atspi_window.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/x11.sh"
run_under_xvfb --dbus "$0" "$@"

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_RUNTIME_DIR=$(mktemp -d)
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
"$program" &
pid=$!
trap 'kill "$pid" "$launcher" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# Debian's pyatspi belongs to the system's Python.
/usr/bin/python3 "$here/atspi_check.py"
