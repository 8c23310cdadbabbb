"""Reads the Quillmere window as a screen reader does: finds it by its caption, reads the topic
list, selects a topic and reads that topic's text from the reading pane."""
import sys
import time

import pyatspi

CAPTION = "Quillmere1.0.20140302"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def eventually(find, what, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    fail("no " + what)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == CAPTION:
                return window
    return None


def by_name_and_role(window, name, role):
    for node in descendants(window):
        if node.name == name and node.getRole() == role:
            return node
    return None


window = eventually(find_window, "window captioned " + CAPTION)
topic_list = eventually(lambda: by_name_and_role(window, "目录", pyatspi.ROLE_LIST), "topic list")
pane = eventually(lambda: by_name_and_role(window, "正文", pyatspi.ROLE_TEXT), "reading pane")
for name, role in [("退出", pyatspi.ROLE_PUSH_BUTTON), ("软件更新", pyatspi.ROLE_PUSH_BUTTON),
                   ("捐助软件开发者", pyatspi.ROLE_LABEL)]:
    if by_name_and_role(window, name, role) is None:
        fail("no %s named %s" % (pyatspi.Role(role), name))

rows = [topic_list.getChildAtIndex(i).name for i in range(topic_list.childCount)]
if len(rows) != 39:
    fail("the list has %d items" % len(rows))
if rows[0] != "1.常见恐怖袭击手段有哪些" or rows[38] != "39.在租住人员中发现可疑人后怎么办":
    fail("unexpected rows: %r ... %r" % (rows[0], rows[38]))

# A list item offers one action, which selects it (or takes the selection off a selected one).
item = topic_list.getChildAtIndex(4)
action = item.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
if "Toggle" not in names:
    fail("the fifth topic offers no action to select it: %r" % names)
action.doAction(names.index("Toggle"))


def pane_text():
    text = pane.queryText()
    return text.getText(0, text.characterCount)


shown = eventually(lambda: pane_text() if pane_text().startswith("5 ") else None, "topic 5 in the pane")
if "爆炸物" not in shown.splitlines()[0]:
    fail("pane heading is %r" % shown.splitlines()[0])
print("PASS: AT-SPI read %d topics, selected topic 5, read %d characters of it" % (len(rows), len(shown)))
