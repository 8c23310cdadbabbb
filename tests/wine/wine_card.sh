#!/usr/bin/env bash
# The emergency card from the one-file Windows program under Wine, as a user prints it: the
# program copied alone into an empty folder, on its own Xvfb, Ctrl+Alt+P, Enter in the save dialog
# (where no printer is installed Windows' print dialog cannot write a file, so the program asks
# for the file's name). The PDF must then be in the documents folder under its name, one page, and
# read back as printed (tests/print/check_card.py). The run has a Wine prefix and a home folder of
# its own (Wine links the prefix's documents folder to the home's), taken away afterwards.
#   wine_card.sh RUNNER PROGRAM SOURCE_DIR
set -euo pipefail
runner=$1 program=$2 source_dir=$3

if [[ -z "${QUILLMERE_UNDER_XVFB:-}" ]]; then
    export QUILLMERE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

source "$source_dir/tests/lib/x11.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
pid=""
cleanup() {
    if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
    # The wine server of this run's own prefix only.
    if [[ "${WINEPREFIX:-}" == "$work/wine" ]]; then wineserver -k 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The program alone: no DLL path, and none of Qt's variables.
folder="$work/读本 测试"
mkdir "$folder"
cp "$program" "$folder/quillmere.exe"
while IFS='=' read -r name _; do unset "$name"; done < <(env | grep -E '^(WINE)?QT_' || true)
unset WINEPATH
prefix=$work/wine
mkdir -p "$work/home/Documents"
export HOME=$work/home WINEPREFIX=$prefix
unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME
"$runner" "$prefix" "" wineboot
wineserver -w

# The documents folder as Windows names it in this prefix.
pdf="$(readlink -f "$prefix/drive_c/users/$(id -un)/Documents")/Quillmere - 应急卡.pdf"

"$runner" "$prefix" "" "$folder/quillmere.exe" &
pid=$!
# Wine starts slowly on a busy machine: up to 2 minutes.
win=$(find_window "$pid" 1200) || fail "no window appeared"

# The window active (a click on the list), then the card's key.
click "$win" "${QM_FIRST_ROW[@]}"
sleep 0.5
xdotool key ctrl+alt+p
dialog=""
dialog_shown() {
    dialog=$(xdotool search --onlyvisible --name '^(Print|打印)$' 2>/dev/null | head -n 1)
    [[ -n "$dialog" ]]
}
eventually_within 600 dialog_shown || fail "no dialog for the file's name after Ctrl+Alt+P"
sleep 1
xdotool key Return

written() { [[ -f "$pdf" ]] && pdfinfo "$pdf" >/dev/null 2>&1; }
eventually_within 600 written || fail "no PDF at $pdf; PDFs written:" \
    "$(find "$work" -name '*.pdf' 2>/dev/null | tr '\n' ' ')"
python3 "$source_dir/tests/print/check_card.py" "$pdf" "$source_dir" \
    || fail "the card printed under Wine does not read back as it should"

exit_by_button "$win" "$pid" || fail "Exit did not end the program cleanly"
pid=""
[[ "$(cd "$folder" && ls -A)" == quillmere.exe ]] \
    || fail "the run left files beside the program: $(cd "$folder" && ls -A)"
echo "PASS: the emergency card printed to PDF by the Windows program under Wine"
