# Shared by the tests that drive the real program under Xvfb with xdotool. Sourced, not run.

# The window's caption, and where its controls are in window coordinates (the stored form).
QM_CAPTION='Quillmere1.0.20140302'
QM_CAPTION_PATTERN='^Quillmere1\.0\.20140302$'
QM_SIZE=(761 598)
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

# What the X server sees of the program's window WIN: the caption, exactly, in WM_NAME and
# _NET_WM_NAME; minimum and maximum size hints and the size itself all the stored size; and Motif
# hints offering exactly the window functions FUNCTIONS (of resize, move, minimise, maximise,
# close). Prints each difference and fails when there is one:
#   check_window_frame WIN FUNCTION...
check_window_frame() {
    local win=$1 props geometry motif function bits=0 errors=0
    shift
    local -A bit=([resize]=2 [move]=4 [minimise]=8 [maximise]=16 [close]=32)
    local size="${QM_SIZE[0]} by ${QM_SIZE[1]}" wh="${QM_SIZE[0]}x${QM_SIZE[1]}"
    local caption_line=" = \"${QM_CAPTION//./\\.}\"\$"
    props=$(xprop -id "$win") || { echo "xprop cannot read window $win" >&2; return 1; }
    wrong() { echo "$*" >&2; errors=$((errors + 1)); }

    grep -qE "^WM_NAME\((UTF8_)?STRING\)$caption_line" <<<"$props" \
        || wrong "WM_NAME is not exactly $QM_CAPTION: $(grep '^WM_NAME' <<<"$props")"
    grep -qE "^_NET_WM_NAME\(UTF8_STRING\)$caption_line" <<<"$props" \
        || wrong "_NET_WM_NAME is not exactly $QM_CAPTION: $(grep '^_NET_WM_NAME' <<<"$props")"
    grep -qE "^[[:space:]]+program specified minimum size: $size\$" <<<"$props" \
        || wrong "minimum size hint is not $wh: $(grep -i 'size' <<<"$props")"
    grep -qE "^[[:space:]]+program specified maximum size: $size\$" <<<"$props" \
        || wrong "maximum size hint is not $wh: $(grep -i 'size' <<<"$props")"
    geometry=$(xdotool getwindowgeometry "$win")
    grep -qE "^[[:space:]]+Geometry: $wh\$" <<<"$geometry" \
        || wrong "wrong size: $geometry"

    # _MOTIF_WM_HINTS: flags, functions, decorations, ...; flag 1: the functions are given, as
    # bits (bit 1, "all but these", must be off).
    for function in "$@"; do
        [[ -n "${bit[$function]:-}" ]] \
            || { echo "check_window_frame: no function $function" >&2; return 2; }
        bits=$((bits | bit[$function]))
    done
    motif=$(xprop -id "$win" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
    if [[ -z "$motif" ]]; then
        wrong "no _MOTIF_WM_HINTS"
    else
        local -a hint
        IFS=', ' read -r -a hint <<<"$motif"
        if (( !(hint[0] & 1) || (hint[1] & 1) )); then
            wrong "_MOTIF_WM_HINTS gives no list of functions: $motif"
        else
            for function in "${!bit[@]}"; do
                if (( bits & bit[$function] )) && (( !(hint[1] & bit[$function]) )); then
                    wrong "$function function missing: $motif"
                elif (( !(bits & bit[$function]) )) && (( hint[1] & bit[$function] )); then
                    wrong "$function function offered: $motif"
                fi
            done
        fi
    fi
    ((errors == 0))
}
