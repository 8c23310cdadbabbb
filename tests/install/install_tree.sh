#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that exactly the expected files land there.
# The other install tests read what this one leaves behind.
set -euo pipefail
build=${1:?usage: install_tree.sh BUILD_DIR PREFIX BINDIR DATADIR PRINT_PLUGIN SPEECH_PLUGIN}
prefix=${2:?}
bindir=${3:?}
datadir=${4:?}
print_plugin=${5:?} # the plugins' paths under the prefix
speech_plugin=${6:?}
cmake=${CMAKE_COMMAND:-cmake}

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

id=org.oskavel.Quillmere
expected=("$bindir/quillmere"
    "$print_plugin"
    "$speech_plugin"
    "$datadir/applications/$id.desktop"
    "$datadir/metainfo/$id.metainfo.xml"
    "$datadir/man/man1/quillmere.1.gz")
for size in 16 32 48 64 128 256; do
    expected+=("$datadir/icons/hicolor/${size}x$size/apps/$id.png")
done

want=$(printf '%s\n' "${expected[@]}" | sort)
got=$(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
[[ "$got" == "$want" ]] || fail "installed files differ:"$'\n'"$(diff <(echo "$want") <(echo "$got") || true)"
[[ -x "$prefix/$bindir/quillmere" ]] || fail "installed program is not executable"
echo "PASS: installed ${#expected[@]} files into $prefix"
