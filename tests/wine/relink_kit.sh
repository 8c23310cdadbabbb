#!/usr/bin/env bash
# The relink kit as a user uses it: made from the one-file build, relink.sh run in a copy of it
# against the static Qt gives the build's program byte for byte, and that program runs under Wine
# on its own Xvfb, alone in a folder: its caption, and the first topic's text in the pane.
#   relink_kit.sh BUILD_DIR QT_DIR RUNNER WINEPREFIX SOURCE_DIR
set -euo pipefail
build=$1 qt=$2 runner=$3 prefix=$4 source_dir=$5

source "$source_dir/tests/lib/x11.sh"
run_under_xvfb "$0" "$@"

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
clear_wine_environment
"$runner" "$prefix" "" "$work/alone/quillmere.exe" &
pid=$!
win=$(find_window "$pid" 1200) || fail "no window captioned Quillmere1.0.20140302 appeared"

click "$win" "${QM_FIRST_ROW[@]}"
sleep 0.5
pane_shows "$(iconv -f GBK -t UTF-8 \
    "$source_dir/content/topics/$(printf "$QUILLMERE_TOPIC_FILE_PATTERN" 1)" | normalise_text)" \
    || fail "the relinked program does not show topic 1"
exit_by_button "$win" "$pid" || fail "Exit did not end the relinked program cleanly"
pid=""
echo "PASS: the program relinked from the kit runs: its window, topic 1, Exit"
