#!/usr/bin/env bash
# Prints every topic, the introduction and the whole handbook to PDF files with print_to_pdf (the
# code the print dialog runs once confirmed), then reads the files back with poppler's tools on
# this machine (check_pdfs.py): text line for line, the booklet's contents against its pages,
# footers, embedded fonts, and every character as stored.
#   print_pdf.sh RUNNER_PREFIX PROGRAM OUTDIR
# RUNNER_PREFIX runs PROGRAM (empty for a native build; for instance a Windows build's runner);
# PROGRAM runs in OUTDIR and is given plain file names there.
set -euo pipefail
usage="usage: print_pdf.sh RUNNER_PREFIX PROGRAM OUTDIR"
(($# == 3)) || { echo "$usage" >&2; exit 2; }
read -r -a runner <<<"$1"
program=$(realpath "$2")
outdir=$3
here=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$outdir"
rm -f "$outdir"/*.pdf
jobs=()
for n in $(seq 39); do
    jobs+=("topic:$n" "$(printf 'topic_%02d.pdf' "$n")")
done
jobs+=(introduction introduction.pdf handbook handbook.pdf)
(cd "$outdir" && "${runner[@]}" "$program" "${jobs[@]}")

python3 "$here/check_pdfs.py" "$outdir" "$here/../.."
