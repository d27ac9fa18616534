#!/usr/bin/env python3
"""Draws Telm's two promotional pictures and writes them as hex picture text.

The banner (105 x 89) is the program's emblem: the unit circle with its axes,
a turning radius whose height is carried over to a sine curve, and the word
"Telm". The portrait (51 x 75) is a neutral, stylised head-and-shoulders
figure in blue and green tones, with no red at all.

Output: promo/banner_data.cpp and promo/portrait_data.cpp, relative to the
repository root. With --png DIR it also writes previews (scaled by --scale)
of what it drew, for a look before building.

Only the Python 3 standard library is used. Run from anywhere:
    python3 tools/draw_pictures.py [--png DIR] [--scale N]
"""

import argparse
import math
import os
import struct
import zlib

SUPERSAMPLE = 4  # sub-samples per pixel side for smooth edges


# ---------------------------------------------------------------------------
# A tiny raster: an RGB float image with shapes blended in by coverage.

class Raster:
    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.pixels = [[list(colour) for _ in range(width)] for _ in range(height)]

    def blend(self, x, y, colour, alpha):
        if alpha <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        p = self.pixels[y][x]
        for i in range(3):
            p[i] = p[i] * (1 - alpha) + colour[i] * alpha

    def shape(self, inside, colour, box=None, opacity=1.0):
        """Blends colour wherever inside(x, y) holds, x and y in pixel units
        (pixel centres at .5), weighted by the share of sub-samples inside."""
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        n = SUPERSAMPLE
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for sy in range(n):
                    for sx in range(n):
                        if inside(px + (sx + 0.5) / n, py + (sy + 0.5) / n):
                            hits += 1
                if hits:
                    self.blend(px, py, colour, opacity * hits / (n * n))

    def vertical_gradient(self, top, bottom):
        for y in range(self.height):
            t = y / (self.height - 1)
            c = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
            for x in range(self.width):
                self.pixels[y][x] = list(c)

    def block(self, x, y, w, h, colour):
        """A crisp rectangle of whole pixels."""
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.blend(xx, yy, colour, 1.0)

    def channels(self):
        """Rows of (red, green, blue) integers 0..255."""
        return [[tuple(max(0, min(255, int(round(v)))) for v in p) for p in row]
                for row in self.pixels]


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    qx, qy = ax + t * dx, ay + t * dy
    return math.hypot(px - qx, py - qy)


def polyline_shape(raster, points, width, colour):
    """Strokes a polyline once, so that joins are not blended twice."""
    half = width / 2
    segments = list(zip(points, points[1:]))
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    box = (min(xs) - half - 1, min(ys) - half - 1, max(xs) + half + 1, max(ys) + half + 1)

    def inside(x, y):
        for (ax, ay), (bx, by) in segments:
            if min(ax, bx) - half <= x <= max(ax, bx) + half and \
               min(ay, by) - half <= y <= max(ay, by) + half and \
               segment_distance(x, y, ax, ay, bx, by) <= half:
                return True
        return False

    raster.shape(inside, colour, box)


def dashed(raster, a, b, dash, gap, width, colour):
    """A dashed straight line from a to b."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    s = 0.0
    while s < length:
        e = min(length, s + dash)
        p = (a[0] + ux * s, a[1] + uy * s)
        q = (a[0] + ux * e, a[1] + uy * e)
        polyline_shape(raster, [p, q], width, colour)
        s = e + gap


def disc(raster, cx, cy, r, colour):
    raster.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour,
                 (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))


def ring(raster, cx, cy, r, width, colour):
    half = width / 2
    raster.shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= half, colour,
                 (cx - r - width, cy - r - width, cx + r + width, cy + r + width))


def in_rounded_rect(x, y, x0, y0, x1, y1, radius):
    qx = max(x0 + radius - x, 0, x - (x1 - radius))
    qy = max(y0 + radius - y, 0, y - (y1 - radius))
    return x0 <= x <= x1 and y0 <= y <= y1 and qx * qx + qy * qy <= radius * radius


def rounded_frame(raster, rect, radius, width, colour):
    """The band between a rounded rectangle and the same one inset by width."""
    x0, y0, x1, y1 = rect
    raster.shape(lambda x, y: in_rounded_rect(x, y, x0, y0, x1, y1, radius) and
                 not in_rounded_rect(x, y, x0 + width, y0 + width, x1 - width, y1 - width,
                                     radius - width),
                 colour, (x0 - 1, y0 - 1, x1 + 1, y1 + 1))


# ---------------------------------------------------------------------------
# The banner.

# A 5 x 7 pixel font for the word, one string per row, "#" for ink.
GLYPHS = {
    "T": ["#####",
          "..#..",
          "..#..",
          "..#..",
          "..#..",
          "..#..",
          "..#.."],
    "e": [".....",
          ".###.",
          "#...#",
          "#####",
          "#....",
          "#...#",
          ".###."],
    "l": ["##...",
          ".#...",
          ".#...",
          ".#...",
          ".#...",
          ".#...",
          ".##.."],
    "m": [".....",
          "##.#.",
          "#.#.#",
          "#.#.#",
          "#.#.#",
          "#.#.#",
          "#.#.#"],
}
GLYPH_ADVANCE = {"T": 6, "e": 6, "l": 4, "m": 6}


def word_width(word, scale):
    return sum(GLYPH_ADVANCE[ch] for ch in word) * scale - scale


def draw_word(raster, word, x, y, scale, colour):
    for ch in word:
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "#":
                    raster.block(x + col * scale, y + row * scale, scale, scale, colour)
        x += GLYPH_ADVANCE[ch] * scale


def draw_banner():
    width, height = 105, 89
    paper_top = (250, 251, 244)
    paper_bottom = (228, 238, 246)
    navy = (28, 48, 96)
    axis = (120, 132, 150)
    circle = (40, 90, 170)
    radius_colour = (220, 110, 30)
    sine_colour = (200, 40, 60)
    height_colour = (30, 150, 90)

    r = Raster(width, height, paper_top)
    r.vertical_gradient(paper_top, paper_bottom)

    # A thin frame so that the banner sits apart from the window's face.
    rounded_frame(r, (0.3, 0.3, width - 0.3, height - 0.3), 6.5, 1.4, navy)

    cx, cy, radius = 25.0, 31.0, 17.0
    angle = math.radians(50)
    px, py = cx + radius * math.cos(angle), cy - radius * math.sin(angle)

    # Axes: x through the circle and on under the sine curve, y through the circle.
    polyline_shape(r, [(5.5, cy), (99.5, cy)], 1.0, axis)
    polyline_shape(r, [(99.5, cy), (96.5, cy - 2.5)], 1.0, axis)
    polyline_shape(r, [(99.5, cy), (96.5, cy + 2.5)], 1.0, axis)
    polyline_shape(r, [(cx, 53.5), (cx, 8.5)], 1.0, axis)
    polyline_shape(r, [(cx, 8.5), (cx - 2.5, 11.5)], 1.0, axis)
    polyline_shape(r, [(cx, 8.5), (cx + 2.5, 11.5)], 1.0, axis)

    # The sine curve: one full period to the right of the circle, its height
    # the circle's radius, so that the radius's height carries straight over.
    x_start, x_end = 47.0, 95.0
    period = x_end - x_start
    curve = []
    steps = 96
    for i in range(steps + 1):
        t = i / steps
        curve.append((x_start + t * period, cy - radius * math.sin(2 * math.pi * t)))
    # The point on the curve at the radius's angle.
    qx = x_start + period * angle / (2 * math.pi)

    dashed(r, (px, py), (qx, py), 2.0, 1.6, 0.9, height_colour)
    polyline_shape(r, [(px, py), (px, cy)], 1.4, height_colour)

    ring(r, cx, cy, radius, 1.6, circle)

    # The angle's arc at the centre.
    arc = [(cx + 7.5 * math.cos(a), cy - 7.5 * math.sin(a))
           for a in [angle * k / 12 for k in range(13)]]
    polyline_shape(r, arc, 0.9, radius_colour)

    polyline_shape(r, curve, 1.7, sine_colour)
    polyline_shape(r, [(cx, cy), (px, py)], 1.7, radius_colour)
    disc(r, px, py, 2.2, radius_colour)
    disc(r, qx, py, 2.0, sine_colour)
    disc(r, cx, cy, 1.3, navy)

    # The word, centred below the emblem, with a soft shadow.
    scale = 3
    word = "Telm"
    wx = (width - word_width(word, scale)) // 2
    wy = 60
    draw_word(r, word, wx + 1, wy + 1, scale, (170, 186, 210))
    draw_word(r, word, wx, wy, scale, navy)
    return r


# ---------------------------------------------------------------------------
# The portrait.

def draw_portrait():
    width, height = 51, 75
    background_top = (0, 226, 236)
    background_bottom = (0, 176, 204)
    halo = (0, 240, 248)
    jacket = (0, 66, 124)
    jacket_light = (0, 92, 152)
    shirt = (0, 206, 182)
    neck = (0, 124, 158)
    head = (0, 150, 186)
    head_light = (0, 178, 206)
    hair = (0, 50, 94)

    r = Raster(width, height, background_top)
    r.vertical_gradient(background_top, background_bottom)

    # A faint halo behind the head.
    r.shape(lambda x, y: (x - 25.5) ** 2 + (y - 28) ** 2 <= 21 ** 2, halo, opacity=0.45)

    # Shoulders: an ellipse whose lower half leaves the picture.
    def body(x, y):
        return ((x - 25.5) / 26.5) ** 2 + ((y - 77.0) / 29.0) ** 2 <= 1.0
    r.shape(body, jacket)

    # The lapels: a wider V of a lighter tone around the shirt.
    def lapels(x, y):
        dx = abs(x - 25.5)
        return body(x, y) and dx <= 11.5 and y <= 48.0 + (11.5 - dx) * 1.7
    r.shape(lapels, jacket_light)

    # The shirt: a V between the lapels, below the neck.
    def shirt_shape(x, y):
        return body(x, y) and y <= 48.0 + (7.5 - abs(x - 25.5)) * 1.6 and abs(x - 25.5) <= 7.5
    r.shape(shirt_shape, shirt)

    # The neck, narrowing into the V of the shirt.
    def neck_shape(x, y):
        dx = abs(x - 25.5)
        return 36.0 <= y and dx <= 6.0 and y <= 49.5 + (6.0 - dx) * 0.9
    r.shape(neck_shape, neck)

    # The head: an upright oval with a light from the upper left.
    hx, hy, hw, hh = 25.5, 27.5, 12.5, 15.0

    def head_shape(x, y):
        return ((x - hx) / hw) ** 2 + ((y - hy) / hh) ** 2 <= 1.0
    for side in (-1, 1):
        ex = hx + side * 12.0
        r.shape(lambda x, y, ex=ex: ((x - ex) / 2.4) ** 2 + ((y - 29.5) / 3.8) ** 2 <= 1.0,
                head)
    r.shape(head_shape, head)
    r.shape(lambda x, y: head_shape(x, y) and
            ((x - (hx - 3.5)) / 7.5) ** 2 + ((y - (hy - 1.0)) / 10.5) ** 2 <= 1.0,
            head_light, opacity=0.7)

    # Hair: a cap over the top of the head with a fringe swept to one side.
    def hair_shape(x, y):
        cap = ((x - hx) / (hw + 1.3)) ** 2 + ((y - (hy - 0.8)) / (hh + 1.5)) ** 2 <= 1.0
        fringe = 17.0 + 6.0 * max(0.0, (x - 16.0) / 22.0)
        sides = abs(x - hx) >= hw - 2.2 and y <= 27.0
        return cap and (y <= fringe or sides)
    r.shape(hair_shape, hair)
    return r


# ---------------------------------------------------------------------------
# Output.

def hex_row(values):
    return "".join("%02X" % v for v in values)


def banner_planes(rgb):
    """Plane 1 blue every row; plane 2 red in odd rows and green in even rows;
    plane 3 the other way round (rows counted from 1)."""
    blue, second, third = [], [], []
    for index, row in enumerate(rgb):
        odd = (index + 1) % 2 == 1
        blue.append(hex_row(p[2] for p in row))
        second.append(hex_row(p[0] if odd else p[1] for p in row))
        third.append(hex_row(p[1] if odd else p[0] for p in row))
    return [blue, second, third]


def portrait_planes(rgb):
    """Plane 1 blue, plane 2 green, every row; the portrait holds no red."""
    for row in rgb:
        assert all(p[0] == 0 for p in row), "the portrait must hold no red"
    return [[hex_row(p[2] for p in row) for row in rgb],
            [hex_row(p[1] for p in row) for row in rgb]]


def write_data(path, what, name, plane_type, count_name, planes, comments):
    lines = [
        "// %s as hex picture text, one string a row, two upper-case" % what,
        "// hexadecimal digits a pixel. Written by tools/draw_pictures.py from its",
        "// drawing; change the drawing there and run it again rather than editing",
        "// this file.",
        '#include "promo/picture_data.h"',
        "",
        "namespace telm {",
        "",
        "// clang-format off",
        "const std::array<%s, %s> %s = {{" % (plane_type, count_name, name),
    ]
    for plane, comment in zip(planes, comments):
        lines.append("    // %s" % comment)
        lines.append("    {{")
        for row in plane:
            lines.append('        "%s",' % row)
        lines.append("    }},")
    lines += ["}};", "// clang-format on", "", "}  // namespace telm", ""]
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))


def write_png(path, rgb, scale):
    height, width = len(rgb), len(rgb[0])
    raw = bytearray()
    for row in rgb:
        line = bytearray()
        for p in row:
            line += bytes(p) * scale
        for _ in range(scale):
            raw += b"\x00" + line

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width * scale, height * scale, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--png", metavar="DIR", help="also write preview PNGs into DIR")
    parser.add_argument("--scale", type=int, default=4, help="preview scale (default 4)")
    args = parser.parse_args()

    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    banner = draw_banner().channels()
    portrait = draw_portrait().channels()

    write_data(os.path.join(root, "promo", "banner_data.cpp"), "The banner, 105 x 89,",
               "kBannerPlanes", "BannerPlane", "kBannerPlaneCount", banner_planes(banner),
               ["Plane 1: blue in every row.",
                "Plane 2: red in odd rows, green in even rows.",
                "Plane 3: green in odd rows, red in even rows."])
    write_data(os.path.join(root, "promo", "portrait_data.cpp"), "The portrait, 51 x 75,",
               "kPortraitPlanes", "PortraitPlane", "kPortraitPlaneCount",
               portrait_planes(portrait),
               ["Plane 1: blue in every row.", "Plane 2: green in every row."])

    if args.png:
        os.makedirs(args.png, exist_ok=True)
        write_png(os.path.join(args.png, "banner.png"), banner, args.scale)
        write_png(os.path.join(args.png, "portrait.png"), portrait, args.scale)


if __name__ == "__main__":
    main()
