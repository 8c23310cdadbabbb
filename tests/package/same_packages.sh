#!/usr/bin/env bash
# Compares two dist/ folders made by package.sh from the same sources in different places: the
# same files, byte for byte. On a difference it shows where inside a .deb or a .zip the two part,
# and for a Windows program where its headers differ.
set -euo pipefail
first=${1:?usage: same_packages.sh DIST_DIR OTHER_DIST_DIR}
second=${2:?}

fail() { echo "FAIL: $*" >&2; exit 1; }
listing() { (cd "$1" && find . -type f -printf '%P\n' | sort); }

[[ "$(listing "$first")" == "$(listing "$second")" ]] \
    || fail "different files:"$'\n'"$(diff <(listing "$first") <(listing "$second") || true)"
[[ -n "$(listing "$first")" ]] || fail "$first is empty"

# Where two Debian packages part: their members, and the files inside data.tar.
explain_deb() {
    local work member
    work=$(mktemp -d)
    mkdir "$work/a" "$work/b"
    (cd "$work/a" && ar x "$1") && (cd "$work/b" && ar x "$2")
    diff <(ar tv "$1") <(ar tv "$2") || true
    for member in $(ar t "$1"); do
        cmp -s "$work/a/$member" "$work/b/$member" && continue
        echo "member $member differs"
        if [[ $member == *.tar.* ]]; then
            diff <(tar tvf "$work/a/$member") <(tar tvf "$work/b/$member") || true
            mkdir "$work/a/x" "$work/b/x"
            tar -C "$work/a/x" -xf "$work/a/$member" && tar -C "$work/b/x" -xf "$work/b/$member"
            diff -rq "$work/a/x" "$work/b/x" || true
            rm -rf "$work/a/x" "$work/b/x"
        fi
    done
    rm -rf "$work"
}

# Where two Windows programs part: their PE headers (the time stamp among them).
explain_pe() {
    diff <(x86_64-w64-mingw32-objdump -p "$1" | sed -n '3,40p') \
        <(x86_64-w64-mingw32-objdump -p "$2" | sed -n '3,40p') || true
}

# Where two zips part: their listings (names, sizes, times, attributes), then each member.
explain_zip() {
    local work member
    work=$(mktemp -d)
    diff <(zipinfo -l "$1" | tail -n +2) <(zipinfo -l "$2" | tail -n +2) || true
    unzip -q "$1" -d "$work/a" && unzip -q "$2" -d "$work/b"
    while IFS= read -r member; do
        cmp -s "$work/a/$member" "$work/b/$member" && continue
        echo "member $member differs"
        [[ $member == *.exe || $member == *.dll ]] && explain_pe "$work/a/$member" "$work/b/$member"
    done < <(cd "$work/a" && find . -type f -printf '%P\n' | sort)
    rm -rf "$work"
}

status=0
while IFS= read -r file; do
    cmp -s "$first/$file" "$second/$file" && continue
    status=1
    echo "FAIL: $file differs between $first and $second" >&2
    case $file in
        *.deb) explain_deb "$(realpath "$first/$file")" "$(realpath "$second/$file")" >&2 ;;
        *.zip) explain_zip "$first/$file" "$second/$file" >&2 ;;
        *.exe) explain_pe "$first/$file" "$second/$file" >&2 ;;
    esac
done < <(listing "$first")
((status == 0)) || exit 1
echo "PASS: the same $(listing "$first" | wc -l) files, byte for byte: $(listing "$first" | tr '\n' ' ')"
