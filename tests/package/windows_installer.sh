#!/usr/bin/env bash
# The Windows packages as a user gets them, under Wine with a Wine prefix of its own (a new user
# profile) on its own Xvfb:
# - the zip unpacks into one folder with the one-file program and its licences, nothing else;
# - the installer runs silently (/S) and puts exactly that folder's files into the user's programs
#   folder, a Start-menu shortcut and an installed-programs entry with the version;
# - the program starts from the shortcut (its window, exact caption); while it runs the silent
#   installer and uninstaller give up and change nothing; Exit closes it;
# - then the silent uninstall takes away the folder, the shortcut and the entry.
#   windows_installer.sh DIST_DIR
set -euo pipefail
dist=${1:?usage: windows_installer.sh DIST_DIR}
tests=$(cd "$(dirname "$0")/.." && pwd)
dist=$(realpath "$dist")

source "$tests/lib/x11.sh"
setup=("$dist"/Quillmere-*-win64-setup.exe)
zip=("$dist"/Quillmere-*-win64.zip)
[[ -f "${setup[0]}" && -f "${zip[0]}" ]] \
    || { echo "SKIP: no Windows packages in $dist (package.sh found no Qt for Windows)"; exit 77; }
version=${zip[0]##*/Quillmere-}
version=${version%-win64.zip}

run_under_xvfb "$0" "$@"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No .NET or browser engine installs, and no Linux menu entries made from Windows shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
clear_wine_environment
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wine=$(command -v wine64 || command -v wine)
[[ -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64

# --- The zip ---
mkdir "$work/zip"
unzip -q "${zip[0]}" -d "$work/zip" || fail "unzip ${zip[0]}"
top=("$work/zip"/*)
((${#top[@]} == 1)) && [[ -d "${top[0]}" ]] \
    || fail "the zip holds more than one top folder: ${top[*]##*/}"
for file in quillmere.exe LICENSES/LICENSES.txt LICENSES/Qt/LGPL-3.0-only.txt; do
    [[ -f "${top[0]}/$file" ]] || fail "the zip has no ${top[0]##*/}/$file"
done
others=$(cd "${top[0]}" && find . -mindepth 1 ! -path ./LICENSES ! -path './LICENSES/*' \
    ! -path ./quillmere.exe)
[[ -z "$others" ]] || fail "the zip holds more than the program and its licences: $others"
echo "the zip: one folder ${top[0]##*/} with the program and its licences, nothing else"

# --- Install ---
"$wine" wineboot --init >/dev/null 2>&1
wineserver -w
"$wine" "${setup[0]}" /S || fail "the installer ended with status $?"
wineserver -w
profile=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public)
instdir="$profile/AppData/Local/Programs/Quillmere"
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quillmere.lnk"

[[ -d "$instdir" ]] || fail "nothing installed in ${instdir#"$WINEPREFIX/"}"
[[ -f "$instdir/Uninstall.exe" ]] || fail "no Uninstall.exe"
# The same files as the zip, byte for byte, and the uninstaller.
differences=$(diff -r "${top[0]}" "$instdir" | grep -vxF "Only in $instdir: Uninstall.exe" || true)
[[ -z "$differences" ]] || fail "the installed files differ from the zip's:"$'\n'"$differences"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut ${shortcut#"$WINEPREFIX/"}"
strings -el "$shortcut" | grep -qF 'AppData\Local\Programs\Quillmere\quillmere.exe' \
    || fail "the shortcut does not lead to the installed program"

# The installed-programs entry, as Wine keeps the user's registry (in user.reg once the Wine
# server has ended; `wine reg query` prints nothing when its output is redirected).
uninstall_entry() {
    local key='Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Quillmere'
    awk -v key="[$key]" 'index($0, key) == 1 { p = 1; next } p && /^\[/ { exit } p' "$WINEPREFIX/user.reg"
}
entry=$(uninstall_entry)
[[ -n "$entry" ]] || fail "no installed-programs entry ...\\Uninstall\\Quillmere in HKEY_CURRENT_USER"
winpath='"C:\\\\users\\\\[^\\]+\\\\AppData\\\\Local\\\\Programs\\\\Quillmere'
for value in '"DisplayName"="Quillmere"' "\"DisplayVersion\"=\"$version\"" '"Publisher"="[^"]+"' \
        "\"DisplayIcon\"=${winpath}\\\\\\\\quillmere.exe,0\"" "\"InstallLocation\"=${winpath}\"" \
        "\"UninstallString\"=\"\\\\${winpath}\\\\\\\\Uninstall.exe\\\\\"\"" \
        "\"QuietUninstallString\"=\"\\\\${winpath}\\\\\\\\Uninstall.exe\\\\\" /S\"" \
        '"EstimatedSize"=dword:0*[1-9a-f][0-9a-f]*' '"NoModify"=dword:00000001' \
        '"NoRepair"=dword:00000001'; do
    grep -qE "^$value$" <<<"$entry" || fail "the installed-programs entry has no $value:"$'\n'"$entry"
done
echo "installed: the program, the Start-menu shortcut and the installed-programs entry (version $version)"

# --- Start from the shortcut ---
# Wine's start returns once the shortcut is opened; the Wine server runs as long as the program.
"$wine" start /unix "$shortcut"
wineserver -w &
server=$!
win=$(find_window "$server") || fail "no window captioned Quillmere$version appeared"
echo "the program started from its shortcut"

# Installing again or uninstalling while it runs changes nothing: silent, both give up (status 2).
# Run in place (_?=) the uninstaller does not hand over to a copy of itself, so its status is the
# uninstall's.
find "$instdir" -printf '%p %s %C@\n' | sort >"$work/installed"
status=0
"$wine" "${setup[0]}" /S || status=$?
((status == 2)) || fail "installing again while the program runs ended with status $status, not 2"
status=0
"$wine" "$instdir/Uninstall.exe" /S \
    "_?=C:\\users\\${profile##*/}\\AppData\\Local\\Programs\\Quillmere" || status=$?
((status == 2)) || fail "uninstalling while the program runs ended with status $status, not 2"
find "$instdir" -printf '%p %s %C@\n' | sort | cmp -s - "$work/installed" \
    || fail "installing or uninstalling while the program runs changed its files"
[[ -f "$shortcut" ]] || fail "uninstalling while the program runs took the shortcut away"

click "$win" "${QM_EXIT[@]}"
wait_for_end "$server" || fail "the program still runs after Exit"
[[ -n "$(uninstall_entry)" ]] || fail "uninstalling while the program runs took the entry away"
echo "the installer and the uninstaller left it alone while it ran; Exit ended it"

# --- Uninstall ---
# The uninstaller copies itself to the temporary folder, starts that copy and returns: wait for
# the Wine server to end with it.
"$wine" "$instdir/Uninstall.exe" /S || fail "the uninstaller ended with status $?"
wineserver -w
[[ -e "$instdir" ]] && fail "left after uninstalling: $(cd "$instdir" && find . | head)"
[[ -e "$shortcut" ]] && fail "the shortcut is left after uninstalling"
[[ -n "$(uninstall_entry)" ]] && fail "the installed-programs entry is left after uninstalling"
echo "PASS: Quillmere $version for Windows installed, started and uninstalled without a trace"
