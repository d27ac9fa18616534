#!/usr/bin/env python3
"""Draws Telm's icon: the scalable SVG and the hicolor PNGs in data/icons/.

The icon is an aqua tile (the colour of the window's title band) with a bold
"sin" and, from 32 pixels up, the banner's red sine wave under it. The large
sizes are drawn from the same strokes as the SVG, with stems and the baseline
moved onto whole pixels for each size; 16 and 24 pixels are drawn by hand,
pixel by pixel, so that they stay sharp. Python 3 standard library only; the
desktop build never runs this, its output is committed. The page's build
draws its two larger icons (192 and 512 pixels, for the web app manifest)
with --png, as indexed PNGs.

    tools/make_icons.py [OUTPUT-DIR]     (default: data/icons)
    tools/make_icons.py --png SIZE FILE [ZOPFLI]
                                         (one indexed PNG of the vector icon,
                                         deflated by the program ZOPFLI if given)
"""

import collections
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

AQUA = (0x00, 0xFF, 0xFF)
EDGE = (0x00, 0x80, 0x80)
INK = (0x00, 0x00, 0x00)
WAVE = (0xD0, 0x20, 0x20)

VECTOR_SIZES = (32, 48, 64, 128, 256)

# The tile and the strokes, in units of a 256-unit square.
TILE = dict(left=16, top=16, right=240, bottom=240, radius=44, edge=8)
STROKE = 24
X_HEIGHT = 80
BASELINE = 162
S_LEFT, S_WIDTH = 36, 66
I_LEFT = 114
N_LEFT, N_WIDTH = 154, 64
WAVE_STROKE = 12
WAVE_LEFT, WAVE_RIGHT, WAVE_MIDDLE, WAVE_AMPLITUDE = 50, 206, 198, 14


class Hinter:
    """Maps 256-unit coordinates to pixels of one size, snapping stems."""

    def __init__(self, size, hinted):
        self.scale = size / 256.0
        self.hinted = hinted

    def width(self, units):
        w = units * self.scale
        return max(1.0, round(w)) if self.hinted else w

    def edge(self, units):
        v = units * self.scale
        return float(round(v)) if self.hinted else v

    def stem(self, left_units, stroke_units):
        """Centre of a vertical stroke whose left edge falls on a pixel."""
        return self.edge(left_units) + self.width(stroke_units) / 2


def arc(cx, cy, rx, ry, start, end, steps=48):
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def letter_strokes(h):
    """The strokes of "sin" as centre lines, in pixels of one size."""
    w = h.width(STROKE)
    bottom = h.edge(BASELINE) - w / 2
    top = h.edge(BASELINE - X_HEIGHT) + w / 2
    rise = bottom - top
    strokes = []

    # s: two half-ellipses sharing the spine's middle point.
    s_left = h.stem(S_LEFT, STROKE)
    s_right = h.edge(S_LEFT + S_WIDTH) - w / 2
    sx, srx, sry = (s_left + s_right) / 2, (s_right - s_left) / 2, rise / 4
    upper = arc(sx, top + sry, srx, sry, -50, -270)
    lower = arc(sx, bottom - sry, srx, sry, -90, 130)
    strokes.append((upper + lower[1:], w))

    # i: the stem and the dot above it.
    ix = h.stem(I_LEFT, STROKE)
    strokes.append(([(ix, top), (ix, bottom)], w))
    dot = h.width(STROKE * 1.2)
    dot_y = h.edge(BASELINE - X_HEIGHT - STROKE * 0.5) - dot / 2
    strokes.append(([(ix, dot_y), (ix, dot_y)], dot))

    # n: the left stem, the shoulder, the right stem.
    n_left = h.stem(N_LEFT, STROKE)
    n_right = h.edge(N_LEFT + N_WIDTH) - w / 2
    nrx = (n_right - n_left) / 2
    shoulder = arc((n_left + n_right) / 2, top + nrx * 0.9, nrx, nrx * 0.9, 180, 360)
    strokes.append(([(n_left, top), (n_left, bottom)], w))
    strokes.append((shoulder + [(n_right, bottom)], w))
    return strokes


def wave_stroke(h):
    w = h.width(WAVE_STROKE)
    left, right = h.edge(WAVE_LEFT), h.edge(WAVE_RIGHT)
    middle = h.edge(WAVE_MIDDLE) + (0.5 if w % 2 else 0.0)
    amplitude = WAVE_AMPLITUDE * h.scale
    points = [(left + (right - left) * i / 64,
               middle - amplitude * math.sin(2 * math.pi * i / 64)) for i in range(65)]
    return points, w


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


class Picture:
    """An RGBA picture with coverage-weighted painting."""

    def __init__(self, size):
        self.size = size
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0:
            return
        r, g, b, a = self.pixels[y][x]
        ca = min(1.0, coverage)
        out_a = ca + a * (1 - ca)
        mix = [(c / 255.0 * ca + p * a * (1 - ca)) / out_a for c, p in zip(colour, (r, g, b))]
        self.pixels[y][x] = (mix[0], mix[1], mix[2], out_a)

    def paint_tile(self, h):
        left, top = h.edge(TILE["left"]), h.edge(TILE["top"])
        right, bottom = h.edge(TILE["right"]), h.edge(TILE["bottom"])
        radius = TILE["radius"] * h.scale
        edge = h.width(TILE["edge"])
        cx, cy = (left + right) / 2, (top + bottom) / 2
        hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius
        for y in range(self.size):
            for x in range(self.size):
                qx = abs(x + 0.5 - cx) - hx
                qy = abs(y + 0.5 - cy) - hy
                outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
                self.blend(x, y, EDGE, 0.5 - outside)
                self.blend(x, y, AQUA, 0.5 - outside - edge)

    def paint_stroke(self, points, width, colour):
        half = width / 2
        distance = {}
        segments = list(zip(points, points[1:])) or [(points[0], points[0])]
        for (ax, ay), (bx, by) in segments:
            x0 = max(0, int(min(ax, bx) - half - 1))
            x1 = min(self.size - 1, int(max(ax, bx) + half + 1))
            y0 = max(0, int(min(ay, by) - half - 1))
            y1 = min(self.size - 1, int(max(ay, by) + half + 1))
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    d = segment_distance(x + 0.5, y + 0.5, ax, ay, bx, by)
                    if d < distance.get((x, y), 1e9):
                        distance[(x, y)] = d
        for (x, y), d in distance.items():
            self.blend(x, y, colour, half - d + 0.5)

    def png(self):
        rows = b""
        for row in self.pixels:
            rows += b"\0" + bytes(
                v for r, g, b, a in row for v in (
                    round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
        return encode_png(self.size, self.size, rows)


def encode_palette_png(picture, zopfli=None):
    """The picture as an indexed PNG of at most 256 colours, for the page,
    where every byte is loaded: the most frequent colours form the palette
    (the tile, the letters, the wave and most of their edges) and a rarer
    edge colour takes its nearest neighbour there. The translucent colours
    come first, so that the transparency chunk ends at the last of them, and
    the rows are deflated by the zopfli program when one is given (11 to 15 %
    smaller than zlib's best), by zlib otherwise."""
    pixels = [[tuple(round(v * 255) for v in px) for px in row] for row in picture.pixels]
    counts = collections.Counter(px for row in pixels for px in row)
    palette = [colour for colour, _ in counts.most_common(256)]
    nearest = {colour: colour for colour in palette}
    for colour in counts:
        if colour not in nearest:
            nearest[colour] = palette[min(range(len(palette)), key=lambda i: sum(
                (p - c) ** 2 for p, c in zip(palette[i], colour)))]
    palette.sort(key=lambda colour: colour[3] == 255)
    index = {colour: i for i, colour in enumerate(palette)}
    rows = b"".join(b"\0" + bytes(index[nearest[px]] for px in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", picture.size, picture.size, 8, 3, 0, 0, 0)
    plte = bytes(v for colour in palette for v in colour[:3])
    trns = bytes(colour[3] for colour in palette if colour[3] != 255)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", plte) +
            (chunk(b"tRNS", trns) if trns else b"") + chunk(b"IDAT", deflate(rows, zopfli)) +
            chunk(b"IEND", b""))


def deflate(data, zopfli):
    """data as a zlib stream: through the zopfli program (15 iterations, a
    few seconds for the largest icon) when it is given, else zlib at level 9."""
    if not zopfli:
        return zlib.compress(data, 9)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "rows")
        with open(path, "wb") as f:
            f.write(data)
        stream = subprocess.run([zopfli, "--zlib", "--i15", "-c", path], check=True,
                                stdout=subprocess.PIPE).stdout
    if zlib.decompress(stream) != data:
        raise RuntimeError(f"{zopfli} wrote a stream that does not inflate to its input")
    return stream


def encode_png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def vector_icon(size):
    h = Hinter(size, hinted=True)
    picture = Picture(size)
    picture.paint_tile(h)
    for points, width in letter_strokes(h):
        picture.paint_stroke(points, width, INK)
    points, width = wave_stroke(h)
    picture.paint_stroke(points, width, WAVE)
    return picture


# Hand-drawn sizes, too small for the wave: ' ' clear, 'o' the tile's edge,
# '.' aqua, '#' ink.
PIXEL_ART = {
    16: [
        "  oooooooooooo  ",
        " o............o ",
        "o..............o",
        "o......##......o",
        "o......##......o",
        "o..............o",
        "o..###.##.####.o",
        "o.##...##.##.##o",
        "o.###..##.##.##o",
        "o..###.##.##.##o",
        "o...##.##.##.##o",
        "o.###..##.##.##o",
        "o..............o",
        "o..............o",
        " o............o ",
        "  oooooooooooo  ",
    ],
    24: [
        "    oooooooooooooooo    ",
        "  oo................oo  ",
        " o....................o ",
        " o....................o ",
        "o......................o",
        "o.........###..........o",
        "o.........###..........o",
        "o.........###..........o",
        "o......................o",
        "o...#####.###.#######..o",
        "o..###....###.########.o",
        "o..###....###.###..###.o",
        "o...####..###.###..###.o",
        "o....####.###.###..###.o",
        "o.....###.###.###..###.o",
        "o.....###.###.###..###.o",
        "o..#####..###.###..###.o",
        "o......................o",
        "o......................o",
        "o......................o",
        " o....................o ",
        " o....................o ",
        "  oo................oo  ",
        "    oooooooooooooooo    ",
    ],
}
PIXEL_COLOURS = {"o": EDGE, ".": AQUA, "#": INK}


def pixel_icon(size):
    art = PIXEL_ART[size]
    picture = Picture(size)
    for y, row in enumerate(art):
        assert len(row) == size, (size, y)
        for x, mark in enumerate(row):
            if mark != " ":
                picture.blend(x, y, PIXEL_COLOURS[mark], 1.0)
    return picture


def svg_path(points):
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in points)


def svg_icon():
    h = Hinter(256, hinted=False)
    hex_ = lambda c: "#%02x%02x%02x" % c
    t = TILE
    inner = t["edge"] / 2
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        '  <title>Telm</title>',
        f'  <rect x="{t["left"] + inner}" y="{t["top"] + inner}" '
        f'width="{t["right"] - t["left"] - 2 * inner}" height="{t["bottom"] - t["top"] - 2 * inner}" '
        f'rx="{t["radius"] - inner}" fill="{hex_(AQUA)}" stroke="{hex_(EDGE)}" '
        f'stroke-width="{t["edge"]}"/>',
        f'  <g fill="none" stroke="{hex_(INK)}" stroke-linecap="round" stroke-linejoin="round">',
    ]
    for points, width in letter_strokes(h):
        parts.append(f'    <path stroke-width="{width:.2f}" d="{svg_path(points)}"/>')
    parts.append("  </g>")
    points, width = wave_stroke(h)
    parts.append(f'  <path fill="none" stroke="{hex_(WAVE)}" stroke-width="{width:.2f}" '
                 f'stroke-linecap="round" stroke-linejoin="round" d="{svg_path(points)}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    if len(sys.argv) in (4, 5) and sys.argv[1] == "--png":
        zopfli = sys.argv[4] if len(sys.argv) == 5 else None
        with open(sys.argv[3], "wb") as f:
            f.write(encode_palette_png(vector_icon(int(sys.argv[2])), zopfli))
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data", "icons")
    icons = {size: pixel_icon(size) for size in PIXEL_ART}
    icons.update({size: vector_icon(size) for size in VECTOR_SIZES})
    for size, picture in sorted(icons.items()):
        folder = os.path.join(out, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "telm.png"), "wb") as f:
            f.write(picture.png())
    folder = os.path.join(out, "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "telm.svg"), "w", encoding="utf-8") as f:
        f.write(svg_icon())


if __name__ == "__main__":
    main()
