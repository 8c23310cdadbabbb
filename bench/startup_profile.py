#!/usr/bin/env python3
"""Where the start-up's instructions go, step by step: reads callgrind profiles of the probe
build of the program and of the bare window (each run to its first full frame) and prints a
Markdown table of the instructions each step ran, with everything it called.

    startup_profile.py OURS.callgrind BARE.callgrind

Counts are exact and repeatable (they do not depend on the machine's load). A step's count
holds whatever it was the first to need: glyphs rendered and fonts looked up go to the step
that first asked for them.
"""
import re
import subprocess
import sys

# (step, functions whose inclusive counts add up to it: the program's, the bare window's)
STEPS = [
    ("application object (QApplication: platform connection, fonts' settings)",
     ["QApplication::QApplication(int&, char**, int)"],
     ["QApplication::QApplication(int&, char**, int)"]),
    ("font substitutes and Qt's translations",
     ["-QApplication::QApplication(int&, char**, int)", "platform::Application::Initialize()"],
     ["bench::installBareFontSubstitutes()"]),
    ("window made",
     ["void platform::Application::CreateForm<TForm1>(TForm1*&)"],
     ["bench::BareWindow::BareWindow(QWidget*)"]),
    ("↳ the stored form (setupUi: controls, rows, introduction)",
     ["Ui_TForm1::setupUi(QWidget*)"], []),
    ("↳ its stored settings (fonts, border, icon, skin)",
     ["platform::Form::applyStoredSettings()"], []),
    ("↳ the window icon (in the form or its settings)", ["platform::readIcon(QString const&)",
                               "QIcon::addFile(QString const&, QSize const&, QIcon::Mode, QIcon::State)"], []),
    ("↳ the skin (style sheet, in the settings)", ["platform::SkinData::apply()"], []),
    ("↳ the helpers (zoom, pane menu, shortcuts)",
     ["PaneZoom::PaneZoom(QPlainTextEdit*)", "PaneMenu::PaneMenu(QPlainTextEdit*)",
      "PaneMenu::addSeparator()",
      "TForm1::bindCommand(QKeySequence const&, void (TForm1::*)(QObject*), QString const&)"], []),
    ("show(): polish, native window, children shown", ["QWidget::show()"], ["QWidget::show()"]),
    ("message loop to the first full frame (layout, paint, flush)",
     ["QApplication::exec()"], ["QApplication::exec()"]),
]


def inclusive(path):
    """Inclusive instruction counts by function name (first, non-recursive entry), and the total."""
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", path],
                          check=True, capture_output=True, text=True).stdout
    counts, total = {}, None
    for line in text.splitlines():
        m = re.match(r"\s*([\d,]+) \([^)]*\)\s+(.*)$", line)
        if not m:
            continue
        n = int(m.group(1).replace(",", ""))
        name = m.group(2)
        if name.startswith("PROGRAM TOTALS"):
            total = n
            continue
        name = re.sub(r"^[^:]*:", "", name, count=1)  # the source file, "???" without symbols
        name = re.sub(r" \[[^\]]*\]$", "", name)  # the object file
        if name.endswith("'2") or name in counts:
            continue
        counts[name] = n
    return counts, total


def step(counts, functions):
    value = 0
    for function in functions:
        sign = -1 if function.startswith("-") else 1
        value += sign * counts.get(function.lstrip("-"), 0)
    return value


def main():
    ours, ours_total = inclusive(sys.argv[1])
    bare, bare_total = inclusive(sys.argv[2])
    mega = lambda n: f"{n / 1e6:.2f}"
    print("| Step (instructions, millions) | Quillmere | Bare Qt | Difference |")
    print("|---|---:|---:|---:|")
    rows = [("before main(): libraries loaded, relocated, initialised",
             ours_total - ours.get("main", 0), bare_total - bare.get("main", 0))]
    for name, ours_functions, bare_functions in STEPS:
        rows.append((name, step(ours, ours_functions),
                     step(bare, bare_functions) if bare_functions else None))
    rows.append(("whole start, to the first full frame", ours_total, bare_total))
    for name, o, b in rows:
        print(f"| {name} | {mega(o)} | {mega(b) if b is not None else ''} | "
              f"{f'{(o - b) / 1e6:+.2f}' if b is not None else ''} |")


if __name__ == "__main__":
    main()
