#!/usr/bin/env python3
"""Checks the relative links of README*.md and docs/*.md under a source folder.

Every link that is not a web address must name a file that exists, and every #anchor (alone or
after a file name) must be the anchor GitHub gives one of that file's headings. Links inside code
(fenced blocks and `spans`) are not links and are left alone.

    check_links.py SOURCE_DIR     checks the documents, lists every broken link, exits 1 if any
    check_links.py --self-test    checks the anchor rules and the checker on small examples
"""
import pathlib
import re
import sys
import tempfile
import unicodedata
from urllib.parse import unquote

LINK = re.compile(r'!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)')
HEADING = re.compile(r'^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$')
FENCE = re.compile(r'^ {0,3}(```|~~~)')
CODE_SPAN = re.compile(r'(`+)(.+?)\1')
EXTERNAL = re.compile(r'^[a-zA-Z][a-zA-Z0-9+.-]*:')   # http:, https:, mailto:, ...


def prose_lines(text):
    """The lines outside fenced code blocks, with their numbers."""
    fence = None
    for number, line in enumerate(text.splitlines(), 1):
        m = FENCE.match(line)
        if m:
            if fence is None:
                fence = m.group(1)
            elif m.group(1) == fence:
                fence = None
            continue
        if fence is None:
            yield number, line


def slug(heading):
    """GitHub's anchor for a heading's text: lower case, markup and punctuation dropped, each space
    a hyphen; letters of every script, digits, '_' and '-' kept."""
    text = re.sub(r'!?\[([^\]]*)\]\([^)]*\)', r'\1', heading)     # a link: its text
    text = CODE_SPAN.sub(lambda m: m.group(2), text).lower()
    kept = (c for c in text
            if c in ' -' or unicodedata.category(c)[0] in 'LMN' or unicodedata.category(c) == 'Pc')
    return ''.join(kept).replace(' ', '-')


def anchors(text):
    """Every heading's anchor; a repeated one gets -1, -2, ... as on GitHub."""
    seen = {}
    found = set()
    for _, line in prose_lines(text):
        m = HEADING.match(line)
        if not m:
            continue
        base = slug(m.group(2))
        n = seen.get(base, 0)
        seen[base] = n + 1
        found.add(base if n == 0 else f'{base}-{n}')
    return found


def documents(root):
    return sorted(root.glob('README*.md')) + sorted((root / 'docs').glob('*.md'))


def broken_links(root):
    """(document, line number, link, reason) for every link that does not resolve."""
    root = root.resolve()
    cache = {}
    problems = []
    for doc in documents(root):
        text = doc.read_text(encoding='utf-8')
        for number, line in prose_lines(text):
            for m in LINK.finditer(CODE_SPAN.sub('', line)):
                target = m.group(1)
                if EXTERNAL.match(target):
                    continue
                path, _, anchor = target.partition('#')
                file = (doc.parent / unquote(path)).resolve() if path else doc
                where = (doc.relative_to(root), number, target)
                if not file.exists():
                    problems.append((*where, 'no such file'))
                    continue
                if not anchor:
                    continue
                if file.suffix != '.md' or not file.is_file():
                    problems.append((*where, 'an anchor into a file that is not a Markdown page'))
                    continue
                if file not in cache:
                    cache[file] = anchors(file.read_text(encoding='utf-8'))
                if unquote(anchor) not in cache[file]:
                    problems.append((*where, f'no heading with the anchor #{anchor}'))
    return problems


def self_test():
    failures = []
    # The anchor GitHub gives a heading: (heading, anchor).
    for heading, expected in [
        ('Install', 'install'),
        ('Build and test', 'build-and-test'),
        ('Windows: the zip or the installer', 'windows-the-zip-or-the-installer'),
        ("The dialogs' language", 'the-dialogs-language'),
        ('How the .deb is made', 'how-the-deb-is-made'),
        ('`QUILLMERE_QT_WINDOWS` and Wine', 'quillmere_qt_windows-and-wine'),
        ('Start-up', 'start-up'),
        ('The desktop: install tree and Wayland', 'the-desktop-install-tree-and-wayland'),
        ('朗读', '朗读'),
        ('打印（PDF 文件）', '打印pdf-文件'),
        ('[Links](docs/x.md) too', 'links-too'),
    ]:
        if slug(heading) != expected:
            failures.append(f'slug({heading!r}) is {slug(heading)!r}, not {expected!r}')
    if anchors('# A\n## A\n```\n# A\n```\n## A\n') != {'a', 'a-1', 'a-2'}:
        failures.append('repeated headings, or a heading inside a code block, are counted wrongly')

    # A small tree with every kind of link, good and broken: the checker must report exactly the
    # broken ones.
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        (root / 'docs').mkdir()
        (root / 'docs' / 'shot.png').write_bytes(b'')
        (root / 'README.md').write_text(
            '# Top\n\n## Use it\n\n'
            '[ok](docs/a.md) [ok](docs/a.md#fonts-and-why) [ok](#use-it) ![ok](docs/shot.png)\n'
            '[ok](https://example.org/none.md) `[not a link](nowhere.md)`\n'
            '[bad](docs/missing.md) [bad](#nowhere) [bad](docs/a.md#fonts)\n'
            '```\n[not a link](nowhere.md)\n```\n', encoding='utf-8')
        (root / 'README.zh-CN.md').write_text('[ok](#使用-it) [ok](README.md#use-it)\n# 使用 it\n'
                                              '[bad](docs/shot.png#x)\n', encoding='utf-8')
        (root / 'docs' / 'a.md').write_text('# A\n\n## Fonts, and why\n\n[ok](../README.md#top) '
                                            '[ok](shot.png) [bad](../shot.png)\n', encoding='utf-8')
        found = {(str(d), n, t) for d, n, t, _ in broken_links(root)}
        expected = {('README.md', 7, 'docs/missing.md'), ('README.md', 7, '#nowhere'),
                    ('README.md', 7, 'docs/a.md#fonts'), ('README.zh-CN.md', 3, 'docs/shot.png#x'),
                    ('docs/a.md', 5, '../shot.png')}
        if found != expected:
            failures.append(f'broken links found {sorted(found)}, expected {sorted(expected)}')
    for failure in failures:
        print(f'FAIL: {failure}')
    if not failures:
        print('PASS: anchors and the link checker behave as expected')
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ['--self-test']:
        return self_test()
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1])
    docs = documents(root)
    if not docs:
        print(f'FAIL: no README*.md or docs/*.md under {root}')
        return 1
    problems = broken_links(root)
    for doc, number, target, reason in problems:
        print(f'FAIL: {doc}:{number}: ({target}): {reason}')
    if problems:
        return 1
    print(f'PASS: every relative link in {len(docs)} documents resolves')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
