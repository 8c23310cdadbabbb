#!/usr/bin/env bash
# Starts the real program on a headless Weston of its own and reads what it tells the compositor
# (WAYLAND_DEBUG=client): the caption, a fixed size of 761x598 and the application id, which must
# be the desktop entry's name so that the compositor finds the entry's icon and launcher.
#
# Qt draws its own title bar where the compositor offers none (Weston does not). Qt 6.4 announces
# the minimum and maximum size when the window is created, before that title bar exists, so they
# are the window's own 761x598 while the frame it then declares is larger. The test turns Qt's
# title bar off (as under compositors that draw the frame themselves), so that the declared frame
# is the window itself and all three sizes must agree.
set -euo pipefail
program=${1:?usage: wayland_window.sh PROGRAM DESKTOP_ENTRY}
entry=${2:?}

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }

work=$(mktemp -d)
weston_pid=""
program_pid=""
stop() {
    local pid
    for pid in "$program_pid" "$weston_pid"; do
        [[ -n "$pid" ]] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=quillmere-test
weston --no-config --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [[ -S "$XDG_RUNTIME_DIR/$socket" ]] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log" >&2; fail "weston did not start"; }
    sleep 0.1
done
[[ -S "$XDG_RUNTIME_DIR/$socket" ]] || fail "weston made no socket within 10 s"

log=$work/protocol.log
(
    unset DISPLAY
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
        QT_WAYLAND_DISABLE_WINDOWDECORATION=1
    exec "$program"
) >"$log" 2>&1 &
program_pid=$!

# The window is shown once its first frame is attached to its surface.
shown() { grep -q -- '-> wl_surface@[0-9]*\.attach(wl_buffer' "$log"; }
for _ in $(seq 300); do
    shown && break
    if ! kill -0 "$program_pid" 2>/dev/null; then
        if grep -q 'Could not find the Qt platform plugin "wayland"' "$log"; then
            echo "SKIP: Qt's Wayland platform plugin (qt6-wayland) is not installed"
            exit 77
        fi
        tail -n 20 "$log" >&2
        fail "the program ended before showing its window"
    fi
    sleep 0.1
done
shown || fail "no frame of the window within 30 s"

# Requests the client sent ("-> object@id.request(arguments)"), one per line as "request(args)".
requests() { sed -nE "s/^\[[ 0-9.]*\] +-> $1@[0-9]+\.([a-z_]+\(.*\))$/\1/p" "$log"; }
toplevel=$(requests xdg_toplevel)
surface=$(requests xdg_surface)
expect() {
    local what=$1 wanted=$2 got=$3
    [[ "$got" == "$wanted" ]] || fail "$what: expected $wanted, got: ${got:-nothing}"
}
# Each of these is sent once, when the window is created or first configured.
expect "title" 'set_title("Quillmere1.0.20140302")' "$(grep '^set_title' <<<"$toplevel" || true)"
expect "minimum size" 'set_min_size(761, 598)' "$(grep '^set_min_size' <<<"$toplevel" || true)"
expect "maximum size" 'set_max_size(761, 598)' "$(grep '^set_max_size' <<<"$toplevel" || true)"
expect "window geometry" 'set_window_geometry(0, 0, 761, 598)' \
    "$(grep '^set_window_geometry' <<<"$surface" || true)"
app_id=$(basename "$entry" .desktop)
expect "application id" "set_app_id(\"$app_id\")" "$(grep '^set_app_id' <<<"$toplevel" || true)"
grep -q 'wl_display@1\.error' "$log" && fail "protocol error: $(grep 'wl_display@1\.error' "$log")"
echo "PASS: wayland window (title, 761x598, app id $app_id)"
