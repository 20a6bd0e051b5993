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


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    side = len(pixels)
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/glyphwright.png"
    scale = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    with open(out, "wb") as f:
        f.write(png(scaled(draw(), scale)))
