#!/usr/bin/env bash
# The relink kit as a user uses it: made from the one-file build, relink.sh run in a copy of it
# against the static Qt gives the build's program byte for byte, and that program runs under Wine
# on its own Xvfb, alone in a folder: its caption, and the first topic's text in the pane.
#   relink_kit.sh BUILD_DIR QT_DIR RUNNER WINEPREFIX SOURCE_DIR
set -euo pipefail
build=$1 qt=$2 runner=$3 prefix=$4 source_dir=$5

if [[ -z "${QUILLMERE_UNDER_XVFB:-}" ]]; then
    export QUILLMERE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
source "$source_dir/tests/lib/x11.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
pid=""
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

"$source_dir/tools/make_relink_kit.sh" "$build" "$qt" "$work/kit"
# The user's copy of the kit, somewhere else.
cp -r "$work/kit" "$work/unpacked"
sh "$work/unpacked/relink.sh" "$qt" >/dev/null || fail "relink.sh failed"
cmp "$work/unpacked/quillmere.exe" "$build/quillmere.exe" \
    || fail "the relinked program differs from the build's"
echo "relinked from the kit: the build's program byte for byte"

mkdir "$work/alone"
cp "$work/unpacked/quillmere.exe" "$work/alone/"
while IFS='=' read -r name _; do unset "$name"; done < <(env | grep -E '^(WINE)?QT_' || true)
unset WINEPATH
"$runner" "$prefix" "" "$work/alone/quillmere.exe" &
pid=$!
win=$(find_window "$pid" 1200) || fail "no window captioned Quillmere1.0.20140302 appeared"

click "$win" "${QM_FIRST_ROW[@]}"
normalise() { tr -d '\r' | sed -e 's/[[:space:]]*$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
expected=$(iconv -f GBK -t UTF-8 "$source_dir/content/topics/$(printf "$QUILLMERE_TOPIC_FILE_PATTERN" 1)" | normalise)
shown=""
for _ in 1 2 3 4 5; do
    sleep 0.5
    xdotool key Tab ctrl+a ctrl+c
    sleep 0.3
    shown=$(xclip -o -selection clipboard 2>/dev/null | normalise || true)
    [[ "$shown" == "$expected" ]] && break
    xdotool key shift+Tab
done
[[ "$shown" == "$expected" ]] || fail "the relinked program does not show topic 1"
xdotool key shift+Tab
exit_by_button "$win" "$pid" || fail "Exit did not end the relinked program cleanly"
pid=""
echo "PASS: the program relinked from the kit runs: its window, topic 1, Exit"
