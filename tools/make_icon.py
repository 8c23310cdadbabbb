#!/usr/bin/env python3
"""Draw the Quillmere program icon and write res/quillmere.ico plus the
hicolor PNGs for Linux. Standard library only, no arguments, and the output
is byte-identical on every run."""

import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICO_PATH = os.path.join(ROOT, "res", "quillmere.ico")
PNG_DIR = os.path.join(ROOT, "res", "icons", "hicolor")
PNG_SIZES = (16, 32, 48, 64, 128, 256)

# Chosen so their nearest VGA colours are navy, yellow and white, which keeps
# the 16-colour images close to the full-colour look.
BLUE = (20, 60, 150)
ORANGE = (245, 140, 10)
WHITE = (255, 255, 255)
INK = (150, 174, 214)

# (bits per pixel, size) in the order the directory must list them.
ICO_ENTRIES = (
    (4, 32), (4, 16),
    (8, 48), (8, 32), (8, 16),
    (32, 64), (32, 48), (32, 32), (32, 16),
)


# ---------------------------------------------------------------- geometry

class RoundRect:
    def __init__(self, x0, y0, x1, y1, r, colour):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, r
        self.colour = colour

    def spans(self, y):
        if y < self.y0 or y >= self.y1:
            return []
        r = self.r
        dy = 0.0
        if y < self.y0 + r:
            dy = self.y0 + r - y
        elif y > self.y1 - r:
            dy = y - (self.y1 - r)
        inset = r - math.sqrt(max(0.0, r * r - dy * dy)) if dy > 0 else 0.0
        return [(self.x0 + inset, self.x1 - inset)]


class Polygon:
    def __init__(self, points, colour):
        self.points = points
        self.colour = colour
        self.ymin = min(p[1] for p in points)
        self.ymax = max(p[1] for p in points)

    def spans(self, y):
        if y < self.ymin or y >= self.ymax:
            return []
        xs = []
        pts = self.points
        for i in range(len(pts)):
            (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
            # Half-open test so a vertex on the scanline is counted once.
            if (ya <= y < yb) or (yb <= y < ya):
                xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
        xs.sort()
        return [(xs[i], xs[i + 1]) for i in range(0, len(xs) - 1, 2)]


def curve(x0, y0, x1, y1, bulge, steps=8):
    """Points along a gently bowed edge (bulge > 0 lifts the middle)."""
    out = []
    for i in range(steps + 1):
        t = i / steps
        out.append((x0 + (x1 - x0) * t,
                    y0 + (y1 - y0) * t - bulge * 4 * t * (1 - t)))
    return out


def mirror(points, width):
    return [(width - x, y) for (x, y) in reversed(points)]


def triangle(cx, cy, side, colour):
    h = side * math.sqrt(3) / 2
    return Polygon([(cx, cy - h * 2 / 3), (cx + side / 2, cy + h / 3),
                    (cx - side / 2, cy + h / 3)], colour)


def scene_tiny():
    """16 px: every edge on the pixel grid so the book stays crisp; the page
    tops step down towards the spine so it reads as a book, not two bars."""
    g = 16
    shapes = [RoundRect(0, 0, 16, 16, 3, BLUE)]
    shapes.append(Polygon([(1, 5), (1, 12), (7, 12), (7, 13), (9, 13),
                           (9, 12), (15, 12), (15, 5)], ORANGE))
    left = [(2, 3), (5, 3), (5, 4), (7, 4), (7, 12), (5, 12), (5, 11), (2, 11)]
    shapes.append(Polygon(left, WHITE))
    shapes.append(Polygon(mirror(left, 16), WHITE))
    return g, shapes


def scene_small():
    """32 px: same book, slanted page tops, no page detail."""
    g = 32
    shapes = [RoundRect(1, 1, 31, 31, 6, BLUE)]
    shapes.append(Polygon([(4, 10), (4, 25), (16, 27), (28, 25), (28, 10),
                           (16, 12)], ORANGE))
    left = [(6, 7), (15, 9), (15, 25), (6, 23)]
    shapes.append(Polygon(left, WHITE))
    shapes.append(Polygon(mirror(left, 32), WHITE))
    return g, shapes


def scene_full(size):
    """48 px and up: bowed pages, text lines and the civil-defence triangle.
    Below 64 px the lines are fewer and thicker so they do not turn to mush."""
    g = 1.0
    shapes = [RoundRect(0.03, 0.03, 0.97, 0.97, 0.19, BLUE)]
    shapes.append(Polygon([(0.13, 0.32), (0.13, 0.78), (0.5, 0.845),
                           (0.87, 0.78), (0.87, 0.32), (0.5, 0.40)], ORANGE))
    # Both page edges bow the same way so the page reads as curled paper.
    left = (curve(0.18, 0.24, 0.475, 0.30, 0.03) +
            curve(0.475, 0.765, 0.18, 0.705, 0.03))
    shapes.append(Polygon(left, WHITE))
    shapes.append(Polygon(mirror(left, 1.0), WHITE))
    if size < 64:
        rows, thick = (0.37, 0.47, 0.57), 0.045
        right_rows = (0.62,)
    else:
        rows, thick = (0.36, 0.435, 0.51, 0.585), 0.03
        right_rows = (0.585,)
    for y in rows:
        shapes.append(text_line(0.225, 0.43, y, thick, INK))
    for y in right_rows:
        line = text_line(0.225, 0.43, y, thick, INK)
        shapes.append(Polygon(mirror(line.points, 1.0), INK))
    shapes.append(triangle(0.675, 0.43, 0.17 if size >= 64 else 0.2, BLUE))
    return g, shapes


def text_line(x0, x1, y, thick, colour):
    """A line of 'text' on the left page, sloped like the page top."""
    slope = 0.06 / 0.295
    top = curve(x0, y, x1, y + slope * (x1 - x0), 0.012)
    return Polygon(top + [(x, yy + thick) for x, yy in reversed(top)], colour)


def scene_for(size):
    if size <= 16:
        return scene_tiny()
    if size <= 32:
        return scene_small()
    return scene_full(size)


# ---------------------------------------------------------------- raster

def render(size, majority=False):
    """Return rows of (r, g, b, a) tuples, straight (non-premultiplied).

    With majority=True each pixel takes the colour that covers most of it,
    fully opaque or fully clear: the 16-colour images use this because
    anti-aliased blends land on unrelated VGA colours (teal, grey)."""
    grid, shapes = scene_for(size)
    scale = size / grid
    ss = 8 if size <= 64 else 4
    n = size * ss
    acc = [[0, 0, 0, 0] for _ in range(size * size)]
    votes = [[0] * (len(shapes) + 1) for _ in range(size * size)] \
        if majority else None
    palette = [None] + [s.colour for s in shapes]
    for j in range(n):
        row = [0] * n
        y = (j + 0.5) / ss / scale
        for idx, shape in enumerate(shapes, 1):
            for a, b in shape.spans(y):
                # Sample i sits at (i + 0.5) / ss pixels.
                i0 = max(0, math.ceil(a * scale * ss - 0.5))
                i1 = min(n, math.ceil(b * scale * ss - 0.5))
                if i1 > i0:
                    row[i0:i1] = [idx] * (i1 - i0)
        base = (j // ss) * size
        if majority:
            for i, c in enumerate(row):
                votes[base + i // ss][c] += 1
            continue
        for i, c in enumerate(row):
            if c:
                col = palette[c]
                cell = acc[base + i // ss]
                cell[0] += col[0]
                cell[1] += col[1]
                cell[2] += col[2]
                cell[3] += 1
    if majority:
        out = []
        for y in range(size):
            line = []
            for x in range(size):
                v = votes[y * size + x]
                # Ties go to the shape painted last, i.e. the one on top.
                c = max(range(len(v)), key=lambda k: (v[k], k))
                line.append(palette[c] + (255,) if c else (0, 0, 0, 0))
            out.append(line)
        return out
    total = ss * ss
    out = []
    for y in range(size):
        line = []
        for x in range(size):
            r, g, b, hits = acc[y * size + x]
            if hits == 0:
                line.append((0, 0, 0, 0))
            else:
                line.append((round(r / hits), round(g / hits), round(b / hits),
                             round(255 * hits / total)))
        out.append(line)
    return out


# ---------------------------------------------------------------- palettes

VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def palette256():
    """6x6x6 cube, then the icon's own colours and their blends, then greys."""
    pal = []
    levels = (0, 51, 102, 153, 204, 255)
    for r in levels:
        for g in levels:
            for b in levels:
                pal.append((r, g, b))
    keys = (BLUE, ORANGE, WHITE, INK)
    for i, c1 in enumerate(keys):
        for c2 in keys[i + 1:]:
            for t in (0.25, 0.5, 0.75):
                pal.append(tuple(round(a + (b - a) * t) for a, b in zip(c1, c2)))
    for c in keys:
        if c not in pal:
            pal.append(c)
    grey = 8
    while len(pal) < 256:
        if (grey, grey, grey) not in pal:
            pal.append((grey, grey, grey))
        grey += 10
    return pal[:256]


def nearest(pal, rgb, cache):
    hit = cache.get(rgb)
    if hit is None:
        r, g, b = rgb
        best, hit = None, 0
        for i, (pr, pg, pb) in enumerate(pal):
            d = (pr - r) ** 2 + (pg - g) ** 2 + (pb - b) ** 2
            if best is None or d < best:
                best, hit = d, i
        cache[rgb] = hit
    return hit


# ---------------------------------------------------------------- ICO

def and_mask(pixels):
    size = len(pixels)
    stride = ((size + 31) // 32) * 4
    out = bytearray()
    for line in reversed(pixels):
        row = bytearray(stride)
        for x, px in enumerate(line):
            if px[3] < 128:
                row[x >> 3] |= 0x80 >> (x & 7)
        out += row
    return bytes(out)


def dib(pixels, bpp):
    size = len(pixels)
    body = bytearray()
    if bpp == 32:
        for line in reversed(pixels):
            for r, g, b, a in line:
                body += bytes((b, g, r, a))
        table = b""
    else:
        pal = VGA16 if bpp == 4 else palette256()
        table = b"".join(bytes((b, g, r, 0)) for r, g, b in pal)
        cache = {}
        stride = ((size * bpp + 31) // 32) * 4
        for line in reversed(pixels):
            # Transparent pixels take index 0 (black) so AND+XOR leaves the
            # screen untouched.
            idx = [nearest(pal, px[:3], cache) if px[3] >= 128 else 0
                   for px in line]
            row = bytearray(stride)
            if bpp == 8:
                row[:size] = bytes(idx)
            else:
                for x, v in enumerate(idx):
                    row[x >> 1] |= v << (4 if x % 2 == 0 else 0)
            body += row
    mask = and_mask(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0,
                         len(body) + len(mask), 0, 0, 0, 0)
    return header + table + bytes(body) + mask


def write_ico(path, images, hard_images):
    blobs = [dib(hard_images[size] if bpp == 4 else images[size], bpp)
             for bpp, size in ICO_ENTRIES]
    out = bytearray(struct.pack("<HHH", 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for (bpp, size), blob in zip(ICO_ENTRIES, blobs):
        colours = 16 if bpp == 4 else 0
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0,
                           1, bpp, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    with open(path, "wb") as f:
        f.write(out)


# ---------------------------------------------------------------- PNG

def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def write_png(path, pixels):
    size = len(pixels)
    raw = bytearray()
    for line in pixels:
        raw.append(0)
        for px in line:
            raw += bytes(px)
    data = (b"\x89PNG\r\n\x1a\n" +
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            png_chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    sizes = sorted(set(PNG_SIZES) | {s for _, s in ICO_ENTRIES})
    images = {s: render(s) for s in sizes}
    os.makedirs(os.path.dirname(ICO_PATH), exist_ok=True)
    hard = {s: render(s, majority=True) for bpp, s in ICO_ENTRIES if bpp == 4}
    write_ico(ICO_PATH, images, hard)
    for s in PNG_SIZES:
        write_png(os.path.join(PNG_DIR, "%dx%d" % (s, s), "apps",
                               "quillmere.png"), images[s])


if __name__ == "__main__":
    main()
