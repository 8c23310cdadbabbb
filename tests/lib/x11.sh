# Shared by the tests that drive the real program under Xvfb with xdotool. Sourced, not run.

# The window's caption, and where its controls are in window coordinates (the stored form).
QM_CAPTION_PATTERN='^Quillmere1\.0\.20140302$'
QM_FIRST_ROW=(100 52)  # the list starts at 0,42; rows are 20 px high
QM_UPDATE=(625 562)    # Button2, 588,550 75x25
QM_DONATE=(76 564)     # Label1, 24,554 105x20
QM_EXIT=(715 562)      # Button1, 678,550 75x25

# Runs a check again every tenth of a second until it succeeds, for up to TENTHS (default 50).
eventually_within() {
    local tenths=$1 _
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
eventually() { eventually_within 50 "$@"; }

# Prints the id of the program's visible window once it appears (within TENTHS of a second,
# default 300); fails early when the process PID ends first.
find_window() {
    local pid=$1 tenths=${2:-300} win _
    for _ in $(seq "$tenths"); do
        win=$(xdotool search --onlyvisible --name "$QM_CAPTION_PATTERN" 2>/dev/null | head -n 1 || true)
        [[ -n "$win" ]] && { echo "$win"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Clicks at a point of the window: click WIN X Y.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# Waits up to 20 s for process PID to end.
ended() { ! kill -0 "$1" 2>/dev/null; }
wait_for_end() { eventually_within 200 ended "$1"; }

# Clicks Exit ("退出") on window WIN and checks that process PID, a child of this shell, ends at
# once with status 0; says what went wrong otherwise. Run it in the shell that started PID.
exit_by_button() {
    local win=$1 pid=$2 status=0
    click "$win" "${QM_EXIT[@]}"
    wait_for_end "$pid" || { echo "program still running after Exit" >&2; return 1; }
    wait "$pid" || status=$?
    ((status == 0)) || { echo "program ended with status $status after Exit" >&2; return 1; }
}
