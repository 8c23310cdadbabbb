#!/usr/bin/env python3
"""Checks that every key in the README's key table appears in the manual page.

    check_man_keys.py README.md res/man/quillmere.1

The key table is the first table whose header starts with "Keys". A key is a combination such as
Ctrl+Shift+P, Ctrl++ or Ctrl+- (mouse actions such as Ctrl+wheel or a right click are not keys),
or one of the named keys below. In the manual page, roff's escaped hyphen counts as a hyphen.
"""
import re
import sys

NAMED = r'Enter|Esc|Tab|Home|End|Page Up|Page Down|Space|Backspace|Delete|F\d{1,2}'
KEY = re.compile(r'(?<![\w+])(?:(?:Ctrl|Shift|Alt)\+)+(?:[A-Z0-9](?![a-z])|F\d{1,2}|[=+\-]|'
                 + NAMED + r')|\b(?:' + NAMED + r')\b')


def table_keys(readme):
    rows, in_table = [], False
    for line in readme.splitlines():
        if re.match(r'\|\s*Keys\s*\|', line):
            in_table = True
        elif in_table and line.startswith('|'):
            rows.append(line.split('|')[1])
        elif in_table:
            break
    return [key for row in rows if not set(row.strip()) <= set('-: ') for key in KEY.findall(row)]


def man_keys(man):
    text = man.replace('\\-', '-').replace('\\(em', ' ')
    return set(KEY.findall(text))


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding='utf-8') as f:
        keys = table_keys(f.read())
    with open(argv[2], encoding='utf-8') as f:
        in_man = man_keys(f.read())
    if not keys:
        print(f'FAIL: no key table (a table headed "Keys") in {argv[1]}')
        return 1
    missing = [key for key in keys if key not in in_man]
    for key in missing:
        print(f'FAIL: {key} is in the key table of {argv[1]} but not in {argv[2]}')
    if missing:
        return 1
    print(f'PASS: all {len(keys)} keys of the key table appear in the manual page: {" ".join(keys)}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
