#!/usr/bin/env bash
# Starts the real program with the accessibility bus, in its own D-Bus session and X server, and
# lets an AT-SPI client (what screen readers use) read and drive the window.
set -euo pipefail
program=${1:?usage: atspi_window.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${QUILLMERE_A11Y_SESSION:-}" ]]; then
    export QUILLMERE_A11Y_SESSION=1
    exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_RUNTIME_DIR=$(mktemp -d)
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
"$program" &
pid=$!
trap 'kill "$pid" "$launcher" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# Debian's pyatspi belongs to the system's Python.
/usr/bin/python3 "$here/atspi_check.py"
