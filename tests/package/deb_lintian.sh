#!/usr/bin/env bash
# Runs lintian on the Debian package: no error may be left, and every warning left must be one
# the given document (test.sh passes docs/packaging.md) explains: a list item that starts with the
# tag name and gives the reason after it,
#   - `TAG`: why the warning stays (at least a few words).
set -euo pipefail
deb=${1:?usage: deb_lintian.sh DEB DOCUMENT}
doc=${2:?usage: deb_lintian.sh DEB DOCUMENT}

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || { echo "SKIP: lintian is not installed"; exit 77; }

report=$(lintian --fail-on none --tag-display-limit 0 "$deb" 2>&1) || fail "lintian: $report"
report=$(grep -v '^running with root privileges' <<<"$report" || true)
[[ -n "$report" ]] && echo "$report"
grep -q '^E: ' <<<"$report" && fail "lintian reports errors"
while read -r tag; do
    grep -qE -- "^- \`$tag\`: .{20,}" "$doc" \
        || fail "lintian warning $tag is not explained in $doc (a line \"- \`$tag\`: why\")"
done < <(sed -nE 's/^W: [^ ]+ ([a-z0-9-]+).*/\1/p' <<<"$report" | sort -u)
echo "PASS: lintian reports no error; $(grep -c '^W: ' <<<"$report" || true) warning(s), each explained"
