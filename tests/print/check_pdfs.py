#!/usr/bin/env python3
"""Reads back the PDF files print_pdf.sh made and checks them against the stored texts.

  check_pdfs.py OUTDIR SOURCE_DIR

- topic_NN.pdf: pdftotext gives the topic's text line for line (whitespace aside; a long line
  may be wrapped over several), as the stored text decodes (iconv -f GBK) and the reading pane
  breaks it; introduction.pdf likewise;
- every page but the handbook's cover has the footer "第 N 页，共 M 页";
- handbook.pdf: the cover holds the program's name and version; the contents list the 39
  headings in order, each with the page it starts on, which is the first page it appears on
  after the contents; the introduction and every topic read back whole;
- pdffonts: every font is embedded, and a CID (CJK) font is among them;
- no text holds a Kangxi radical or CJK radicals supplement character (what a font mapping them
  to the ideographs' glyphs makes of 火, 生 ...).
"""
import os
import pathlib
import re
import subprocess
import sys

FOOTER = re.compile(r'^第 (\d+) 页，共 (\d+) 页$')
RADICALS = re.compile('[\u2e80-\u2fdf]')
CONTENTS_ENTRY = re.compile(r'^\s*(\d+ \S.*?)\s{2,}(\d+)\s*$')

failures = []


def fail(message):
    failures.append(message)
    print('FAIL: ' + message, file=sys.stderr)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout.decode('utf-8')


def page_count(pdf):
    return int(re.search(r'^Pages:\s+(\d+)', run('pdfinfo', pdf), re.M).group(1))


def page_text(pdf, page, layout=False):
    return run('pdftotext', '-enc', 'UTF-8', *(['-layout'] if layout else []),
               '-f', str(page), '-l', str(page), pdf, '-')


def squeeze(text):
    return re.sub(r'\s+', '', text)


def pane_lines(text):
    """The text's lines as the reading pane breaks them."""
    text = text.replace('\r\n', '\n').replace('\r', '\n').replace('<br>', '\n')
    return text.split('\n')


def body_lines(pdf, name, pages, has_cover=False):
    """The non-empty lines of `pages` without their footers, checking each footer."""
    total = page_count(pdf)
    lines = []
    for page in pages:
        page_lines = [line for line in page_text(pdf, page).split('\n') if line.strip()]
        if has_cover and page == 1:
            lines += page_lines
            continue
        footer = FOOTER.match(page_lines[-1].strip()) if page_lines else None
        if not footer or footer.groups() != (str(page), str(total)):
            fail(f'{name}, page {page}: no footer "第 {page} 页，共 {total} 页" '
                 f'(last line {page_lines[-1] if page_lines else ""!r})')
        else:
            page_lines = page_lines[:-1]
        lines += page_lines
    return lines


def same_lines(name, got, expected_text):
    """Each expected line is one or more whole lines of `got`, in order, whitespace aside."""
    expected = [squeeze(line) for line in pane_lines(expected_text) if squeeze(line)]
    got = [squeeze(line) for line in got]
    at = 0
    for line in expected:
        joined = ''
        while at < len(got) and len(joined) < len(line):
            joined += got[at]
            at += 1
        if joined != line:
            fail(f'{name}: expected the line {line!r}, read {joined!r}')
            return
    if at != len(got):
        fail(f'{name}: more text than stored: {got[at:at + 3]!r}')


def check_fonts(pdf):
    rows = run('pdffonts', pdf).split('\n')[2:]
    rows = [row for row in rows if row.strip()]
    if not rows:
        fail(f'{pdf.name}: no fonts (text as pictures?)')
    for row in rows:
        # name, type (words), encoding, emb, sub, uni, object, generation
        if row.split()[-5] != 'yes':
            fail(f'{pdf.name}: font not embedded: {row}')
    if not any('CID' in row for row in rows):
        fail(f'{pdf.name}: no CID (CJK) font: {rows}')


def check_radicals(name, text):
    found = sorted(set(RADICALS.findall(text)))
    if found:
        fail(f'{name}: radicals in the text layer instead of ideographs: {" ".join(found)}')


def main():
    outdir, source = map(pathlib.Path, sys.argv[1:3])
    topic_file_pattern = os.environ['QUILLMERE_TOPIC_FILE_PATTERN']  # printf's, as CMake gives it
    version = re.search(r'project\(Quillmere\s+VERSION\s+([0-9.]+)',
                        (source / 'CMakeLists.txt').read_text(encoding='utf-8')).group(1)
    topics = [run('iconv', '-f', 'GBK', '-t', 'UTF-8',
                  str(source / 'content' / 'topics' / (topic_file_pattern % n)))
              for n in range(1, 40)]
    headings = [pane_lines(text)[0] for text in topics]
    introduction = (source / 'content' / 'introduction.txt').read_text(encoding='utf-8')

    for n, text in enumerate(topics, 1):
        pdf = outdir / f'topic_{n:02d}.pdf'
        name = pdf.name
        lines = body_lines(pdf, name, range(1, page_count(pdf) + 1))
        same_lines(name, lines, text)
        check_radicals(name, '\n'.join(lines))
    pdf = outdir / 'introduction.pdf'
    lines = body_lines(pdf, pdf.name, range(1, page_count(pdf) + 1))
    same_lines(pdf.name, lines, introduction)

    pdf = outdir / 'handbook.pdf'
    total = page_count(pdf)
    texts = [None] + [page_text(pdf, page) for page in range(1, total + 1)]
    check_radicals(pdf.name, ''.join(texts[1:]))
    if squeeze(texts[1]) != 'Quillmere' + version:
        fail(f'handbook cover: {texts[1]!r}, not the name and version {version}')

    # The contents start on the page headed 目录 and run until they list 39 entries.
    contents_first = next((page for page in range(1, total + 1)
                           if texts[page].lstrip().startswith('目录')), None)
    if contents_first is None:
        fail('handbook: no contents page headed 目录')
        return
    entries = []
    page = contents_first
    while len(entries) < 39 and page <= total:
        for line in page_text(pdf, page, layout=True).split('\n'):
            entry = CONTENTS_ENTRY.match(line)
            if entry:
                entries.append((entry.group(1), int(entry.group(2))))
        page += 1
    contents_last = page - 1
    if [squeeze(heading) for heading, _ in entries] != [squeeze(h) for h in headings]:
        fail(f'handbook contents: the headings differ: {entries!r}')
        return

    same_lines('handbook introduction', body_lines(pdf, pdf.name, range(2, contents_first)),
               introduction)
    starts = [start for _, start in entries] + [total + 1]
    for n, (heading, start) in enumerate(entries, 1):
        wanted = squeeze(heading)
        first = next((page for page in range(contents_last + 1, total + 1)
                      if wanted in squeeze(texts[page])), None)
        if first != start:
            fail(f'handbook: topic {n} is listed on page {start} but first appears on {first}')
            continue
        if starts[n] <= start:
            fail(f'handbook: topic {n + 1} does not start after topic {n}')
            continue
        same_lines(f'handbook topic {n}', body_lines(pdf, pdf.name, range(start, starts[n])),
                   topics[n - 1])

    for pdf in sorted(outdir.glob('*.pdf')):
        check_fonts(pdf)


if __name__ == '__main__':
    main()
    if failures:
        print(f'FAIL: {len(failures)} check(s) failed', file=sys.stderr)
        sys.exit(1)
    print('PASS: 39 topics, the introduction and the handbook read back as stored')
