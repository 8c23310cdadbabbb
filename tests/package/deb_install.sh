#!/usr/bin/env bash
# Installs the Debian package as a user would (apt-get install of the file), starts the program
# from its menu entry under Xvfb and on a headless Weston, then purges the package and checks that
# none of the files it installed is left. This changes the machine's /usr, so it runs as root
# only (CI's machine is thrown away afterwards).
set -euo pipefail
deb=${1:?usage: deb_install.sh DEB}

fail() { echo "FAIL: $*" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || { echo "SKIP: installing the package needs root"; exit 77; }
tests=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "$deb")
name=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q ' installed$'; }
purge() { apt-get purge -y -qq "$name" >/dev/null; }
work=$(mktemp -d)
trap 'installed && purge; rm -rf "$work"' EXIT

# From scratch, even where an earlier run or a user left it installed.
if installed; then purge; fi
apt-get install -y -qq "$deb" >/dev/null || fail "apt-get install $deb"
[[ $(dpkg-query -W -f='${Status} ${Version}' "$name") == "install ok installed $version" ]] \
    || fail "$name $version is not installed"
dpkg -L "$name" >"$work/files"

# Started the way the desktop's menu starts it.
"$tests/install/install_launch.sh" /usr bin share || fail "starting from the menu entry"
entry=$(grep -m1 '^/usr/share/applications/.*\.desktop$' "$work/files") || fail "no desktop entry"
status=0
"$tests/wayland_window.sh" /usr/bin/quillmere "$entry" || status=$?
((status == 0 || status == 77)) || fail "the installed program on Wayland"

purge || fail "apt-get purge $name"
installed && fail "$name is still installed"
dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'config-files' \
    && fail "$name left its configuration files registered"

# Every file it installed is gone; a folder may stay only while another package owns it or
# something else (a cache the desktop's triggers keep, say) is in it.
left=()
while IFS= read -r path; do
    [[ -e "$path" || -L "$path" ]] || continue
    if [[ -d "$path" && ! -L "$path" ]]; then
        dpkg-query -S "$path" >/dev/null 2>&1 && continue
        [[ -n "$(ls -A "$path")" ]] && continue
    fi
    left+=("$path")
done <"$work/files"
((${#left[@]} == 0)) || fail "left after purge: ${left[*]}"
echo "PASS: $name $version installed, started from its menu entry, purged without a trace" \
    "($(wc -l <"$work/files") paths checked)"
