#!/usr/bin/env bash
# Checks the installed desktop entry, AppStream metadata and icons as desktops will read them.
set -euo pipefail
prefix=${1:?usage: install_metadata.sh PREFIX DATADIR HOMEPAGE DONATION}
datadir=${2:?}
homepage=${3:?}
donation=${4:?}

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

id=org.oskavel.Quillmere
share=$prefix/$datadir
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml

# Hints count as failures too: the entry should leave the validator nothing to say.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z "$report" ]] || fail "desktop-file-validate: $report"

# The tree check also finds the desktop entry the metadata launches. The home page is the
# maker's update site, which the build settings require to be http://.
appstreamcli validate-tree --no-net --strict --pedantic --explain \
    --override=url-not-secure=pedantic "$prefix" || fail "appstreamcli validate-tree"

entry_value() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$desktop"; }
[[ $(entry_value StartupWMClass) == Quillmere ]] || fail "StartupWMClass is not Quillmere"

# Every size the theme carries is there under the entry's icon name, drawn at that size.
icon=$(entry_value Icon)
[[ "$icon" == "$id" ]] || fail "Icon=$icon, expected $id"
for size in 16 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$icon.png
    [[ -f "$png" ]] || fail "missing $png"
    # PNG signature, then IHDR's big-endian width and height.
    read -r -a bytes <<<"$(od -An -v -tu1 -N24 "$png" | tr '\n' ' ')"
    [[ "${bytes[*]:0:8}" == "137 80 78 71 13 10 26 10" ]] || fail "$png is not a PNG"
    width=$(( (bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19] ))
    height=$(( (bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23] ))
    (( width == size && height == size )) || fail "$png is ${width}x$height"
done

# The maker's addresses from the build settings, as XML text.
xml_text() { local t=${1//&/&amp;}; t=${t//</&lt;}; echo "${t//>/&gt;}"; }
grep -qF "<url type=\"homepage\">$(xml_text "$homepage")</url>" "$metainfo" \
    || fail "homepage is not $homepage"
grep -qF "<url type=\"donation\">$(xml_text "$donation")</url>" "$metainfo" \
    || fail "donation page is not $donation"
echo "PASS: desktop entry, metadata and icons"
