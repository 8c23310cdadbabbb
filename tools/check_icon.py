#!/usr/bin/env python3
"""Check res/quillmere.ico (and the hicolor PNGs) written by make_icon.py.

Prints one line per icon entry and exits non-zero on the first layout that
differs from what the installers and the Windows resource expect."""

import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICO_PATH = os.path.join(ROOT, "res", "quillmere.ico")
PNG_DIR = os.path.join(ROOT, "res", "icons", "hicolor")
PNG_SIZES = (16, 32, 48, 64, 128, 256)

# (size, bits per pixel, directory colour count), in directory order.
EXPECTED = (
    (32, 4, 16), (16, 4, 16),
    (48, 8, 0), (32, 8, 0), (16, 8, 0),
    (64, 32, 0), (48, 32, 0), (32, 32, 0), (16, 32, 0),
)


def stride(bits_per_row):
    return ((bits_per_row + 31) // 32) * 4


def check_ico(path):
    errors = []
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 6:
        return ["file too short for an ICONDIR"]
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        errors.append("ICONDIR reserved=%d type=%d, want 0 and 1"
                      % (reserved, kind))
    if count != len(EXPECTED):
        errors.append("%d entries, want %d" % (count, len(EXPECTED)))
    if len(data) < 6 + 16 * count:
        return errors + ["directory runs past the end of the file"]

    used = []
    for i in range(count):
        (w, h, colours, res, planes, bpp, size,
         offset) = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        w, h = w or 256, h or 256
        print("entry %d: %dx%d bpp=%d colours=%d bytes=%d offset=%d"
              % (i, w, h, bpp, colours, size, offset))
        tag = "entry %d" % i
        if i < len(EXPECTED):
            want = EXPECTED[i]
            if (w, h, bpp, colours) != (want[0], want[0], want[1], want[2]):
                errors.append("%s: %dx%d/%d-bit/%d colours, want %dx%d/%d-bit/%d"
                              % (tag, w, h, bpp, colours,
                                 want[0], want[0], want[1], want[2]))
        if res != 0 or planes != 1:
            errors.append("%s: reserved=%d planes=%d, want 0 and 1"
                          % (tag, res, planes))
        if offset + size > len(data) or offset < 6 + 16 * count:
            errors.append("%s: data [%d, %d) outside the file body"
                          % (tag, offset, offset + size))
            continue
        for a, b in used:
            if offset < b and a < offset + size:
                errors.append("%s: data overlaps another entry" % tag)
        used.append((offset, offset + size))

        if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n":
            errors.append("%s: PNG entry, want a DIB" % tag)
            continue
        if size < 40:
            errors.append("%s: too small for a BITMAPINFOHEADER" % tag)
            continue
        (hsize, dw, dh, dplanes, dbpp, comp, _img, _xp, _yp, used_colours,
         _imp) = struct.unpack_from("<IiiHHIIiiII", data, offset)
        if hsize != 40:
            errors.append("%s: header size %d, want 40" % (tag, hsize))
        if (dw, dh) != (w, 2 * h):
            errors.append("%s: DIB %dx%d, want %dx%d (height doubled)"
                          % (tag, dw, dh, w, 2 * h))
        if dplanes != 1 or dbpp != bpp:
            errors.append("%s: DIB planes=%d bpp=%d, directory says 1 and %d"
                          % (tag, dplanes, dbpp, bpp))
        if comp != 0:
            errors.append("%s: compression %d, want BI_RGB" % (tag, comp))
        table = 0
        if dbpp <= 8:
            table = 4 * (used_colours or (1 << dbpp))
            if colours and colours != (used_colours or (1 << dbpp)):
                errors.append("%s: directory says %d colours, DIB has %d"
                              % (tag, colours, used_colours or (1 << dbpp)))
        want = hsize + table + stride(w * dbpp) * h + stride(w) * h
        if want != size:
            errors.append("%s: %d bytes, header implies %d (XOR + AND mask)"
                          % (tag, size, want))
    end = max((b for _, b in used), default=0)
    if end != len(data):
        errors.append("%d trailing bytes after the last image" % (len(data) - end))
    return errors


def check_png(path, size):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return ["%s: not a PNG" % path]
    pos, idat, ihdr, errors = 8, b"", None, []
    while pos + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack_from(">I", data, pos + 8 + length)
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            errors.append("%s: bad CRC in %s" % (path, kind.decode()))
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if ihdr is None or ihdr[:4] != (size, size, 8, 6):
        return errors + ["%s: IHDR %r, want %dx%d 8-bit RGBA" % (path, ihdr, size, size)]
    if len(zlib.decompress(idat)) != size * (size * 4 + 1):
        errors.append("%s: pixel data has the wrong length" % path)
    print("png %dx%d: %d bytes" % (size, size, len(data)))
    return errors


def main():
    errors = check_ico(ICO_PATH)
    for s in PNG_SIZES:
        path = os.path.join(PNG_DIR, "%dx%d" % (s, s), "apps", "quillmere.png")
        if not os.path.exists(path):
            errors.append("missing %s" % path)
        else:
            errors.extend(check_png(path, s))
    for e in errors:
        print("error: " + e, file=sys.stderr)
    print("FAIL" if errors else "OK")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
