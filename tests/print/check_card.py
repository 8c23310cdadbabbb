#!/usr/bin/env python3
"""Reads back a printed emergency card (PDF) and checks it against the card's content file.

  check_card.py PDF SOURCE_DIR [A4|Letter|A5]

- one page, of the paper named (when one is);
- pdftotext finds the card's title, every section title and every phone number, and the
  program's name and version in the footer;
- pdffonts: every font embedded, a CID (CJK) one among them; no radicals for ideographs;
- sizes, from the words' boxes (pdftotext -bbox) and the fonts' ascent and descent (a box is that
  high at a size of one point): no text smaller than 12 pt, every phone number 20 pt or more;
  on A5, which is too small for the card at those sizes, the card made smaller to fit.
"""
import pathlib
import re
import sys

from check_pdfs import check_fonts, check_radicals, fail, failures, page_count, run, squeeze

PAPER_POINTS = {'A4': (595, 842), 'Letter': (612, 792), 'A5': (420, 595)}
SMALLEST_TEXT = 12
SMALLEST_NUMBER = 20
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')


def card_parts(source):
    """The card's title, its section titles and its phone numbers, from its content file."""
    lines = [line.strip() for line in
             (source / 'content' / 'card.txt').read_text(encoding='utf-8').splitlines()]
    lines = [line for line in lines if line and not line.startswith('#')]
    sections = [line[2:].split('|')[0].strip() for line in lines if line.startswith('==')]
    numbers = sorted({number for line in lines for number in re.findall(r'\*(\d+)\*', line)})
    return lines[0], sections, numbers


def box_height_per_point(pdf):
    """How high poppler makes a word's box per point of size: the fonts' (ascent - descent) /
    1000, which must be the same for every font of the card to tell sizes apart."""
    data = pdf.read_bytes()
    ratios = {round((float(ascent) - float(descent)) / 1000, 4) for ascent, descent in
              re.findall(rb'/Ascent (-?[\d.]+)\s*/Descent (-?[\d.]+)', data)}
    if len(ratios) != 1:
        fail(f'{pdf.name}: cannot tell sizes from the font descriptors: {sorted(ratios)}')
        return None
    return ratios.pop()


def words(pdf):
    """(text, size in points) of every word on the page."""
    ratio = box_height_per_point(pdf)
    if ratio is None:
        return []
    found = []
    for x_min, y_min, x_max, y_max, text in WORD.findall(run('pdftotext', '-bbox', str(pdf), '-')):
        found.append((text, (float(y_max) - float(y_min)) / ratio))
    return found


def main():
    pdf, source = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    paper = sys.argv[3] if len(sys.argv) > 3 else None
    version = re.search(r'project\(Quillmere\s+VERSION\s+([0-9.]+)',
                        (source / 'CMakeLists.txt').read_text(encoding='utf-8')).group(1)
    title, sections, numbers = card_parts(source)

    pages = page_count(pdf)
    if pages != 1:
        fail(f'{pdf.name}: {pages} pages, not one')
    size = re.search(r'^Page size:\s+([\d.]+) x ([\d.]+) pts', run('pdfinfo', pdf), re.M)
    got = tuple(round(float(side)) for side in size.groups())
    print(f'page: {got[0]} x {got[1]} pt')
    if paper and got != PAPER_POINTS[paper]:
        fail(f'{pdf.name}: page of {got} points, not {paper}')

    text = run('pdftotext', '-enc', 'UTF-8', str(pdf), '-')
    squeezed = squeeze(text)
    for wanted in [title, *sections, 'Quillmere', version]:
        if squeeze(wanted) not in squeezed:
            fail(f'{pdf.name}: {wanted!r} is not in its text')
    check_radicals(pdf.name, text)
    check_fonts(pdf)

    found = words(pdf)
    smaller = paper == 'A5'
    if found:
        smallest = min(found, key=lambda word: word[1])
        print(f'smallest text: {smallest[1]:.2f} pt ({smallest[0]})')
        if smaller and smallest[1] >= SMALLEST_TEXT:
            fail(f'{pdf.name}: the card fits A5 at full size? smallest text {smallest[1]:.2f} pt')
        if not smaller and smallest[1] < SMALLEST_TEXT - 0.05:
            fail(f'{pdf.name}: text of {smallest[1]:.2f} pt: {smallest[0]!r}')
    for number in numbers:
        sizes = [size for word, size in found if word == number]
        if not sizes:
            fail(f'{pdf.name}: the number {number} is not a word of its own')
            continue
        print(f'{number}: {min(sizes):.2f} pt')
        if not smaller and min(sizes) < SMALLEST_NUMBER - 0.05:
            fail(f'{pdf.name}: the number {number} at {min(sizes):.2f} pt')


if __name__ == '__main__':
    main()
    if failures:
        print(f'FAIL: {len(failures)} check(s) failed', file=sys.stderr)
        sys.exit(1)
    print('PASS: the emergency card is one page and reads back as written')
