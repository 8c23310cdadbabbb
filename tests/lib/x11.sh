# Shared by the tests that drive the real program under Xvfb with xdotool. Sourced, not run.

# Runs the calling script again under an X server of its own (Xvfb, 1280x800, 24-bit colour), and
# with --dbus in a D-Bus session of its own too, unless it already runs there. First thing in a
# script, with its own arguments:
#   run_under_xvfb [--dbus] "$0" "$@"
run_under_xvfb() {
    local session=()
    [[ "$1" == --dbus ]] && { session=(dbus-run-session --); shift; }
    [[ -n "${QUILLMERE_UNDER_XVFB:-}" ]] && return 0
    export QUILLMERE_UNDER_XVFB=1
    exec "${session[@]}" xvfb-run -a -s "-screen 0 1280x800x24" "$@"
}

fail() { echo "FAIL: $*" >&2; exit 1; }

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

# Text as the checks compare it, whitespace aside: no CRs (Windows' line ends), no blanks at line
# ends, no empty lines at the end.
normalise_text() { tr -d '\r' | sed -e 's/[[:space:]]*$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

# Prints the reading pane's text (normalised) while the topic list has the focus: Tab into the
# pane, select all and copy, read the clipboard, and Shift+Tab back to the list.
pane_text() {
    xdotool key Tab ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null | normalise_text || true
    xdotool key shift+Tab
}

# Succeeds once the pane shows EXPECTED (normalised), read up to five times half a second apart
# (the pane follows the list a moment later); prints the difference otherwise.
pane_shows() {
    local expected=$1 shown="" _
    for _ in 1 2 3 4 5; do
        shown=$(pane_text)
        [[ "$shown" == "$expected" ]] && return 0
        sleep 0.5
    done
    diff <(echo "$expected") <(echo "$shown") | head -20 >&2
    return 1
}

# The program's message boxes are captioned with its name alone. Prints the id of one showing over
# window WIN (a box, not WIN itself); fails when there is none.
message_box() {
    local box
    box=$(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null | grep -vx "$1" | head -n 1 || true)
    [[ -n "$box" ]] && echo "$box"
}

# Prints the id of the box over window WIN once it shows, waiting up to TENTHS (default 50).
wait_for_box() {
    local tenths=${2:-50} _
    for _ in $(seq "$tenths"); do
        message_box "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Prints box BOX's message, as Qt copies a message box on Ctrl+C (its caption, message and
# buttons between dashed lines), normalised; nothing when the copy did not come.
box_text() {
    xdotool key --window "$1" ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null | normalise_text \
        | awk '/^-+$/ { part++; next } part == 2' || true
}

# Presses Enter in the box over window WIN until no box is left, for up to TENTHS (default 50).
# A key sent before the box can take it is lost, hence again; the box goes on the key press, so
# sending it the release may fail.
close_box() {
    local tenths=${2:-50} box _
    for _ in $(seq "$tenths"); do
        box=$(message_box "$1") || return 0
        xdotool key --window "$box" Return 2>/dev/null || true
        sleep 0.1
    done
    ! message_box "$1" >/dev/null
}

# For a Windows program that must run alone: none of Qt's variables (nor WINEQT_*, which Wine
# hands on as QT_*) and no WINEPATH, so it finds no Qt and no DLL beside its own folder.
clear_wine_environment() {
    local name _
    while IFS='=' read -r name _; do unset "$name"; done < <(env | grep -E '^(WINE)?QT_' || true)
    unset WINEPATH
}
