#!/usr/bin/env python3
"""Checks the documented keys against the keys the window binds, both ways.

    check_keys.py SOURCE DOCUMENT...    (SOURCE: src/Unit1.cpp; README*.md, res/man/quillmere.1)
    check_keys.py --self-test           checks the checker on small examples

Every key SOURCE binds must be in every document's key table, and every key there must be bound
in SOURCE or be one of the few keys Qt's own controls handle (ELSEWHERE). A README's key table is
its first table headed "Keys" (or "按键"); the manual page's are the tags of its KEYS section.
A key is a combination such as Ctrl+Shift+P, Ctrl++ or Ctrl+- (mouse actions such as Ctrl+wheel
or a right click are not keys), or one of the named keys below; order of modifiers aside.
"""
import re
import sys
import pathlib

NAMED = r'Enter|Esc|Tab|Home|End|Page Up|Page Down|Space|Backspace|Delete|F\d{1,2}'
KEY = re.compile(r'(?<![\w+])(?:(?:Ctrl|Shift|Alt|Meta)\+)+(?:[A-Z0-9](?![a-z])|F\d{1,2}|[=+\-]|'
                 + NAMED + r')|\b(?:' + NAMED + r')\b')
# The Chinese README's words for keys.
ALIASES = {'回车': 'Enter'}

# Keys the documents name that the window does not bind itself: Qt's controls handle them.
ELSEWHERE = {
    'Enter': "the find box's query field and result list (returnPressed, itemActivated)",
    'Tab': "Qt's focus chain through the window's controls",
}

# Qt's standard keys as Qt binds them on Linux desktops and Windows (where they differ, the key
# both share and the documents name).
STANDARD = {
    'Find': 'Ctrl+F', 'FindNext': 'F3', 'FindPrevious': 'Shift+F3', 'Print': 'Ctrl+P',
    'Copy': 'Ctrl+C', 'SelectAll': 'Ctrl+A', 'ZoomIn': 'Ctrl++', 'ZoomOut': 'Ctrl+-',
    'Quit': 'Ctrl+Q', 'HelpContents': 'F1', 'Refresh': 'F5', 'Cancel': 'Esc',
}
QT_KEY_NAMES = {
    'Plus': '+', 'Equal': '=', 'Minus': '-', 'Escape': 'Esc', 'Return': 'Enter', 'Enter': 'Enter',
    'PageUp': 'Page Up', 'PageDown': 'Page Down',
}
MODIFIERS = {'CTRL': 'Ctrl', 'ControlModifier': 'Ctrl', 'SHIFT': 'Shift', 'ShiftModifier': 'Shift',
             'ALT': 'Alt', 'AltModifier': 'Alt', 'META': 'Meta', 'MetaModifier': 'Meta'}
COMBINATION = re.compile(r'((?:Qt::\w+\s*\|\s*)*)Qt::Key_(\w+)')


def normal(key):
    """A key with its modifiers in one order: Shift+Ctrl+P and Ctrl+Shift+P are the same key."""
    *modifiers, last = key.split('+') if not key.endswith('++') else key[:-2].split('+') + ['+']
    order = ['Ctrl', 'Alt', 'Shift', 'Meta']
    return '+'.join(sorted(modifiers, key=order.index) + [last])


def bound_keys(source):
    """The keys SOURCE binds, and what in it could not be read as a key."""
    code = re.sub(r'//[^\n]*|/\*.*?\*/', '', source, flags=re.S)
    keys, unread = set(), []
    for match in COMBINATION.finditer(code):
        modifiers = re.findall(r'Qt::(\w+)', match.group(1))
        if not all(m in MODIFIERS for m in modifiers):
            unread.append(match.group(0))
            continue
        name = match.group(2)
        key = QT_KEY_NAMES.get(name, name)
        if not re.fullmatch(r'[A-Z0-9]|F\d{1,2}|[=+\-]|' + NAMED, key):
            unread.append(match.group(0))
            continue
        keys.add(normal('+'.join([MODIFIERS[m] for m in modifiers] + [key])))
    for name in re.findall(r'QKeySequence::(\w+)', code):
        if name in STANDARD:
            keys.add(normal(STANDARD[name]))
        elif name != 'StandardKey':
            unread.append(f'QKeySequence::{name} (not in the table of standard keys)')
    # A key given as text: QKeySequence(u"Ctrl+E"_s), QKeySequence(QStringLiteral("Ctrl+E")), ...
    for text in re.findall(r'QKeySequence\s*[({]\s*(?:\w+\s*\(\s*)?u?"([^"]*)"', code):
        if KEY.fullmatch(text):
            keys.add(normal(text))
        else:
            unread.append(f'QKeySequence("{text}")')
    return keys, unread


def readme_keys(text):
    rows, in_table = [], False
    for line in text.splitlines():
        if re.match(r'\|\s*(Keys|按键)\s*\|', line):
            in_table = True
        elif in_table and line.startswith('|'):
            rows.append(line.split('|')[1])
        elif in_table:
            break
    if not rows:
        return None
    cells = ' '.join(row for row in rows if not set(row.strip()) <= set('-: '))
    for word, key in ALIASES.items():
        cells = cells.replace(word, f' {key} ')
    return {normal(key) for key in KEY.findall(cells)}


def man_keys(text):
    section = re.search(r'^\.SH KEYS\n(.*?)(?=^\.SH )', text, flags=re.S | re.M)
    if not section:
        return None
    tags = re.findall(r'^\.TP\n(.*)$', section.group(1), flags=re.M)
    tags = ' '.join(tags).replace('\\-', '-').replace('\\(em', ' ')
    return {normal(key) for key in KEY.findall(tags)}


def problems(source, documents):
    """documents: (name, text). The problems found, one line each."""
    bound, unread = bound_keys(source)
    found = [f'cannot tell the key of {what}' for what in unread]
    if not bound:
        found.append('no key bindings found in the source')
    for name, text in documents:
        keys = man_keys(text) if name.endswith('.1') else readme_keys(text)
        if keys is None:
            found.append(f'{name}: no key table')
            continue
        found += [f'{name}: {key} is bound but not in the key table'
                  for key in sorted(bound - keys)]
        found += [f'{name}: {key} is in the key table but bound nowhere'
                  for key in sorted(keys - bound - set(ELSEWHERE))]
    return found


def self_test():
    source = '''
        bind(QKeySequence::Find, &F::find);           // Ctrl+F
        bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U), &F::read);
        bind(QKeySequence(Qt::ShiftModifier | Qt::ControlModifier | Qt::Key_Plus), &F::zoom);
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), pane);
        bind(QKeySequence(u"Ctrl+E"_s), &F::card);
        // bind(QKeySequence(Qt::CTRL | Qt::Key_K), &F::gone);
        bind(QKeySequence::Undo, &F::undo);
    '''
    readme = ('| Keys | What |\n|---|---|\n| Ctrl+F | find |\n| Shift+Ctrl+U | read |\n'
              '| Ctrl+Shift++ | zoom |\n| Esc (in the pane), Enter | stop |\n| Ctrl+K | gone |\n'
              '| right click, Ctrl+wheel | menu |\n\nCtrl+J in prose is no key of the table.\n')
    man = ('.SH KEYS\nHome and End in the list.\n.TP\n.B Ctrl+F\nFind.\n.TP\n.BR Ctrl+Shift+U\n'
           'Read; Ctrl+Q in the text is no tag.\n.TP\n.BR Esc " (in the pane)"\nStop.\n'
           '.TP\n.B Ctrl+Shift++\nZoom.\n.TP\n.B Ctrl+E\nCard.\n.SH FILES\n.TP\n.B Ctrl+Z\n')
    zh = '| 按键 | 作用 |\n|---|---|\n| Ctrl+F，回车 | 查找 |\n'
    found = set(problems(source, [('README.md', readme), ('quillmere.1', man),
                                  ('README.zh-CN.md', zh)]))
    expected = {
        'cannot tell the key of QKeySequence::Undo (not in the table of standard keys)',
        'README.md: Ctrl+E is bound but not in the key table',
        'README.md: Ctrl+K is in the key table but bound nowhere',
        'README.zh-CN.md: Ctrl+E is bound but not in the key table',
        'README.zh-CN.md: Ctrl+Shift+U is bound but not in the key table',
        'README.zh-CN.md: Ctrl+Shift++ is bound but not in the key table',
        'README.zh-CN.md: Esc is bound but not in the key table',
    }
    failures = []
    if found != expected:
        failures.append(f'found {sorted(found)}, expected {sorted(expected)}')
    if problems('bind(QKeySequence(Qt::CTRL | Qt::Key_0), &F::z);',
                [('README.md', '| Keys | What |\n|---|---|\n| Ctrl+0 | z |\n')]):
        failures.append('a binding and its documentation that agree are reported')
    for failure in failures:
        print(f'FAIL: {failure}')
    if not failures:
        print('PASS: the key checker finds what is bound and undocumented, and the reverse')
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ['--self-test']:
        return self_test()
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    source = pathlib.Path(argv[1]).read_text(encoding='utf-8')
    documents = [(path, pathlib.Path(path).read_text(encoding='utf-8')) for path in argv[2:]]
    found = problems(source, documents)
    for problem in found:
        print(f'FAIL: {problem}')
    if found:
        return 1
    keys = ' '.join(sorted(bound_keys(source)[0]))
    print(f'PASS: the keys {argv[1]} binds ({keys}) and no others, besides '
          f'{", ".join(ELSEWHERE)}, are in the key tables of {", ".join(argv[2:])}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
