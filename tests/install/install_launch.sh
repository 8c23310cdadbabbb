#!/usr/bin/env bash
# Starts the installed program the way a desktop does, from the Exec of the installed desktop
# entry with the prefix's bin on PATH, under its own Xvfb. Checks that its window carries the
# WM_CLASS the entry's StartupWMClass names, then clicks Exit and checks that the program ends.
set -euo pipefail
prefix=${1:?usage: install_launch.sh PREFIX BINDIR DATADIR}
bindir=${2:?}
datadir=${3:?}

source "$(dirname "$0")/../lib/x11.sh"
for tool in xvfb-run xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
run_under_xvfb "$0" "$@"

desktop=$prefix/$datadir/applications/org.oskavel.Quillmere.desktop
entry_value() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$desktop"; }

# Exec without field codes; the entry uses no quoting, so words split on blanks.
exec_line=$(entry_value Exec)
[[ -n "$exec_line" ]] || fail "no Exec in $desktop"
exec_line=$(sed -E 's/%[fFuUick]//g; s/%%/%/g' <<<"$exec_line")
read -r -a command <<<"$exec_line"
export PATH="$prefix/$bindir:$PATH"
resolved=$(command -v "${command[0]}") || fail "Exec program ${command[0]} not found"
[[ "$resolved" == "$prefix/"* ]] || fail "Exec resolves to $resolved, outside the prefix"

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
"${command[@]}" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

win=$(find_window "$pid") || fail "no window named Quillmere1.0.20140302 appeared"

# WM_CLASS(STRING) = "instance", "class"; desktops match StartupWMClass against the class.
wm_class=$(xprop -id "$win" WM_CLASS)
class=$(sed -nE 's/^WM_CLASS\(STRING\) = "[^"]*", "([^"]*)"$/\1/p' <<<"$wm_class")
wanted=$(entry_value StartupWMClass)
[[ -n "$class" && "$class" == "$wanted" ]] \
    || fail "window class '$class' ($wm_class) does not match StartupWMClass=$wanted"

exit_by_button "$win" "$pid" || fail "Exit did not end the program cleanly"
trap - EXIT
echo "PASS: installed program started from its desktop entry ($resolved, class $class)"
