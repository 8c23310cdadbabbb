#!/usr/bin/env bash
# Compares two dist/ folders made by package.sh from the same sources in different places: the
# same files, byte for byte. On a difference it shows where inside a .deb the two part.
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

status=0
while IFS= read -r file; do
    cmp -s "$first/$file" "$second/$file" && continue
    status=1
    echo "FAIL: $file differs between $first and $second" >&2
    [[ $file == *.deb ]] && explain_deb "$(realpath "$first/$file")" "$(realpath "$second/$file")" >&2
done < <(listing "$first")
((status == 0)) || exit 1
echo "PASS: the same $(listing "$first" | wc -l) files, byte for byte: $(listing "$first" | tr '\n' ' ')"
