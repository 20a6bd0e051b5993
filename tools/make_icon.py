#!/usr/bin/env python3
"""Draws the program icon, resources/glyphwright.png (32 x 32, RGBA).

The icon is a letter "G" set on the editor's own magnified pixel grid: a
dark rounded tile, a faint grid of empty cells, and lit cells in greys, the
way the editor shows a glyph.  Only the standard library is used, so the
icon can be redrawn anywhere:

    python3 tools/make_icon.py resources/glyphwright.png

The installed desktop icons are the same drawing with every pixel repeated
SCALE times each way (the icon is pixel art, so nothing is blurred):

    python3 tools/make_icon.py resources/icons/128/glyphwright.png 4

Sizes that are no whole multiple of 32 (16, 24, 48) average each output
pixel over the drawing's pixels it covers; the scalable icon is the same
drawing as SVG squares:

    python3 tools/make_icon.py resources/icons/48/glyphwright.png 48px
    python3 tools/make_icon.py resources/icons/scalable/glyphwright.svg

The window's own icon is the 32 x 32 drawing compiled in as its pixels, so a
start decodes no image file:

    python3 tools/make_icon.py src/app/AppIconPixels.h
"""

import struct
import sys
import zlib

SIZE = 32
PITCH = 4           # one grid cell every 4 pixels ...
BOX = 3             # ... drawn as a 3 x 3 box
GRID_LEFT = 4
GRID_TOP = 2

# Grey levels per cell: '#' full ink, '+' an anti-aliased edge, '.' empty.
LETTER = [
    ".+##+.",
    "#+..+#",
    "#.....",
    "#..###",
    "#....#",
    "#+..+#",
    ".+##+.",
]

TILE = (28, 40, 64, 255)
TILE_EDGE = (70, 92, 132, 255)
EMPTY_CELL = (44, 58, 88, 255)
INK = {"#": (255, 255, 255, 255), "+": (150, 160, 176, 255)}
CLEAR = (0, 0, 0, 0)


def inside_rounded(x, y, radius=4):
    """True when pixel (x, y) lies on the rounded tile."""
    cx = min(max(x, radius), SIZE - 1 - radius)
    cy = min(max(y, radius), SIZE - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius + 1


def draw():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if inside_rounded(x, y):
                edge = not (inside_rounded(x - 1, y) and inside_rounded(x + 1, y)
                            and inside_rounded(x, y - 1) and inside_rounded(x, y + 1))
                px[y][x] = TILE_EDGE if edge else TILE
    for row, line in enumerate(LETTER):
        for col, cell in enumerate(line):
            colour = INK.get(cell, EMPTY_CELL)
            x0 = GRID_LEFT + col * PITCH
            y0 = GRID_TOP + row * PITCH
            for y in range(y0, y0 + BOX):
                for x in range(x0, x0 + BOX):
                    px[y][x] = colour
    return px


def scaled(pixels, scale):
    return [[p for p in row for _ in range(scale)] for row in pixels for _ in range(scale)]


def resampled(pixels, side):
    """The drawing at side x side pixels, each the area average of the
    drawing's pixels under it (colours weighted by their alpha)."""
    src = len(pixels)
    step = src / side
    out = []
    for oy in range(side):
        row = []
        for ox in range(side):
            acc = [0.0, 0.0, 0.0, 0.0]
            y0, y1, x0, x1 = oy * step, (oy + 1) * step, ox * step, (ox + 1) * step
            for y in range(int(y0), min(src, int(y1 + 0.999999))):
                wy = min(y + 1, y1) - max(y, y0)
                for x in range(int(x0), min(src, int(x1 + 0.999999))):
                    w = wy * (min(x + 1, x1) - max(x, x0))
                    r, g, b, a = pixels[y][x]
                    acc[0] += r * a * w
                    acc[1] += g * a * w
                    acc[2] += b * a * w
                    acc[3] += a * w
            area = step * step
            alpha = acc[3] / area
            if acc[3] > 0:
                colour = tuple(int(round(acc[i] / acc[3])) for i in range(3))
            else:
                colour = (0, 0, 0)
            row.append(colour + (int(round(alpha)),))
        out.append(row)
    return out


def svg(pixels):
    """The drawing as squares of a 32 x 32 view box, runs of one colour in a
    row joined, edges kept crisp."""
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
             'shape-rendering="crispEdges">' % (SIZE, SIZE, SIZE, SIZE)]
    for y, row in enumerate(pixels):
        x = 0
        while x < len(row):
            colour = row[x]
            end = x
            while end + 1 < len(row) and row[end + 1] == colour:
                end += 1
            if colour[3]:
                parts.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                             % (x, y, end - x + 1, colour[0], colour[1], colour[2]))
            x = end + 1
    parts.append("</svg>\n")
    return "\n".join(parts)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    side = len(pixels)
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def header(pixels):
    """The drawing as a C++ array of 0xAARRGGBB values, row after row."""
    values = ["0x%02x%02x%02x%02xu" % (a, r, g, b) for row in pixels for (r, g, b, a) in row]
    lines = ["    " + ", ".join(values[i:i + 8]) + "," for i in range(0, len(values), 8)]
    return ("#pragma once\n\n"
            "// The program icon's 32 x 32 pixels as 0xAARRGGBB, drawn by tools/make_icon.py\n"
            "// (python3 tools/make_icon.py src/app/AppIconPixels.h); the same drawing as\n"
            "// resources/glyphwright.png.\n\n"
            "#include <cstdint>\n\n"
            "namespace gw {\n\n"
            "constexpr int kAppIconSide = %d;\n"
            "constexpr std::uint32_t kAppIconPixels[kAppIconSide * kAppIconSide] = {\n%s\n};\n\n"
            "}  // namespace gw\n" % (len(pixels), "\n".join(lines)))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/glyphwright.png"
    if out.endswith(".h"):
        with open(out, "w") as f:
            f.write(header(draw()))
        sys.exit(0)
    if out.endswith(".svg"):
        with open(out, "w") as f:
            f.write(svg(draw()))
        sys.exit(0)
    arg = sys.argv[2] if len(sys.argv) > 2 else "1"
    pixels = resampled(draw(), int(arg[:-2])) if arg.endswith("px") else scaled(draw(), int(arg))
    with open(out, "wb") as f:
        f.write(png(pixels))
