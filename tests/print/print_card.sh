#!/usr/bin/env bash
# Prints the emergency card with print_to_pdf (the code the print dialog runs once confirmed) on
# the paper of a metric locale (British English: A4) and of one that measures in US units (US
# English: Letter), and reads each PDF back with check_card.py on this machine. (Named locales,
# not C: Wine takes C for US English.) Then on A5, as if chosen in the dialog: made smaller, on
# one page.
#   print_card.sh RUNNER_PREFIX PROGRAM OUTDIR
# RUNNER_PREFIX runs PROGRAM (empty for a native build; for instance a Windows build's runner).
set -euo pipefail
(($# == 3)) || { echo "usage: print_card.sh RUNNER_PREFIX PROGRAM OUTDIR" >&2; exit 2; }
read -r -a runner <<<"$1"
program=$(realpath "$2")
outdir=$3
here=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$outdir"
rm -f "$outdir"/card_*.pdf
for paper in A4 Letter; do
    locale=en_GB.UTF-8
    [[ $paper == Letter ]] && locale=en_US.UTF-8
    (cd "$outdir" && LANG=$locale LC_ALL=$locale "${runner[@]}" "$program" card "card_$paper.pdf")
    python3 "$here/check_card.py" "$outdir/card_$paper.pdf" "$here/../.." "$paper"
done
# Paper too small for the card at its sizes, chosen in the dialog: still one page.
(cd "$outdir" && "${runner[@]}" "$program" card@A5 card_A5.pdf)
python3 "$here/check_card.py" "$outdir/card_A5.pdf" "$here/../.." A5
