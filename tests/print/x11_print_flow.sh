#!/usr/bin/env bash
# The print flow once in the real program, under its own Xvfb with a fresh home folder (so the
# documents folder is $HOME/Documents, not there yet) and no printer: choose topic 13, press
# Ctrl+P, press Enter in the print dialog. The topic's PDF must then be in the documents folder
# under its name, and nothing else written in the home folder, the working folder or TMPDIR.
set -euo pipefail
program=$(realpath "${1:?usage: x11_print_flow.sh PROGRAM}")

source "$(dirname "$0")/../lib/x11.sh"
run_under_xvfb "$0" "$@"

work=$(mktemp -d)
pid=""
cleanup() {
    if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 0700 "$work/home" "$work/runtime" "$work/tmp" "$work/cwd"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_DOCUMENTS_DIR
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
export QT_QPA_PLATFORM=xcb LANG=C LC_ALL=C LANGUAGE=

(cd "$work/cwd" && exec "$program") &
pid=$!
win=$(find_window "$pid") || fail "no window appeared"

# Topic 13 is row 12.
click "$win" "${QM_FIRST_ROW[0]}" $((QM_FIRST_ROW[1] + 12 * 20))
xdotool key --window "$win" ctrl+p
dialog=""
dialog_shown() { dialog=$(xdotool search --onlyvisible --name '^Print$' 2>/dev/null | head -n 1); [[ -n "$dialog" ]]; }
eventually dialog_shown || fail "no print dialog after Ctrl+P"
# A key sent before the dialog can take it is lost (a slow build, a busy machine): Enter again
# until the dialog has gone.
dialog_gone() { ! xdotool search --onlyvisible --name '^Print$' >/dev/null 2>&1; }
for _ in $(seq 10); do
    xdotool key --window "$dialog" Return 2>/dev/null || true
    eventually_within 10 dialog_gone && break
done

pdf="$HOME/Documents/Quillmere - 13 遇到纵火恐怖袭击怎么办.pdf"
written() { [[ -f "$pdf" ]] && pdfinfo "$pdf" >/dev/null 2>&1; }
eventually written || fail "no PDF at $pdf; home holds: $(cd "$HOME" && find . -type f)"
first_line=$(pdftotext -l 1 "$pdf" - | head -n 1)
[[ "$first_line" == "13 遇到纵火恐怖袭击怎么办？" ]] || fail "the PDF starts with: $first_line"

exit_by_button "$win" "$pid" || fail "Exit did not end the program cleanly"
pid=""

# Nothing else: the font cache is fontconfig's own.
others=$(cd "$work" && find home cwd tmp -type f ! -path 'home/.cache/fontconfig/*' \
    ! -path "home/Documents/$(basename "$pdf")")
[[ -z "$others" ]] || fail "files written besides the PDF:"$'\n'"$others"
echo "PASS: Ctrl+P, Enter wrote $(basename "$pdf") and nothing else"
