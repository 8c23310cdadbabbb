#!/usr/bin/env python3
"""Cuts the print font down to the characters the program can print from its own texts.

    subset_print_font.py FONT FACE_INDEX OUTPUT --gbk FILE... --utf8 FILE...

Keeps every character of the given texts (files after --gbk are code page 936, after --utf8
UTF-8: the topics, the introduction, the sources holding the printed headings and footers) and
all printable ASCII. Text holding anything else is printed in a system face instead (the print
font is chosen for the whole text, see src/print/plugin/printfont.cpp). The family names stay, so the
face is found by name; the output depends only on the inputs (no time stamp is renewed).
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def characters(paths_by_encoding):
    found = {chr(code) for code in range(0x20, 0x7F)}
    for encoding, paths in paths_by_encoding.items():
        for path in paths:
            with open(path, encoding=encoding, errors="replace") as text:
                found.update(c for c in text.read() if c.isprintable() and c != "\ufffd")
    return found


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    font_path, face, output = argv[1], int(argv[2]), argv[3]
    paths = {"gbk": [], "utf-8": []}
    encoding = None
    for arg in argv[4:]:
        if arg in ("--gbk", "--utf8"):
            encoding = "gbk" if arg == "--gbk" else "utf-8"
        elif encoding is None:
            sys.exit("a file before --gbk or --utf8: " + arg)
        else:
            paths[encoding].append(arg)

    options = subset.Options()
    options.font_number = face
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    options.drop_tables += ["FFTM"]  # FontForge's time stamps
    font = TTFont(font_path, fontNumber=face, lazy=False, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters(paths)))
    subsetter.subset(font)
    font.save(output, reorderTables=True)


if __name__ == "__main__":
    main(sys.argv)
