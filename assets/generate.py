#!/usr/bin/env python3
"""Draws every icon, picture, sound and clip of the game.

    python3 assets/generate.py          rewrite the files next to this script
    python3 assets/generate.py --check  rebuild them in memory, compare with the files in
                                        the tree and read the clip back through a decoder

Only the standard library is used, plus `cjpeg` (libjpeg-turbo-progs) for the gallery
pictures. Everything is deterministic: the same run gives the same bytes.
"""

import argparse
import io
import math
import os
import struct
import subprocess
import sys
import wave
import zlib

ROOT = os.path.dirname(os.path.abspath(__file__))

# The scales every picture of the windows is drawn at: the layout's pixels, and the
# screens with 1.5 and 2 pixels per layout pixel.
PICTURE_SCALES = (1, 1.5, 2)

# The standard 16-colour palette in the order Windows icons use.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
(BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER,
 GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE) = range(16)


# --------------------------------------------------------------------------- helpers

def clamp(value, low=0.0, high=1.0):
    return max(low, min(high, value))


def mix(a, b, t):
    """Colour a moved towards b by t (0..1)."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def gradient(stops, t):
    """Colour at t on a list of (position, colour) stops sorted by position."""
    t = clamp(t)
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0.0)
    return stops[-1][1]


class Random:
    """A small linear congruential generator, so the output never depends on Python's."""

    def __init__(self, state):
        self.state = state

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x80000000


def arc(cx, cy, rx, ry, start_deg, end_deg, steps=32):
    """Points of an elliptic arc; angles count anticlockwise on screen (y grows down)."""
    points = []
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        points.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return points


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else clamp(((px - ax) * dx + (py - ay) * dy) / length2)
    ex, ey = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(ex * ex + ey * ey)


def stroke_coverage(polylines, half_width, width, height):
    """Anti-aliased coverage (0..1) of round-capped strokes, as {(x, y): coverage}."""
    coverage = {}
    for line in polylines:
        for (ax, ay), (bx, by) in zip(line, line[1:]):
            x0 = max(0, int(min(ax, bx) - half_width - 1))
            x1 = min(width - 1, int(max(ax, bx) + half_width + 1))
            y0 = max(0, int(min(ay, by) - half_width - 1))
            y1 = min(height - 1, int(max(ay, by) + half_width + 1))
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    d = segment_distance(x + 0.5, y + 0.5, ax, ay, bx, by)
                    c = clamp(half_width + 0.5 - d)
                    if c > coverage.get((x, y), 0.0):
                        coverage[(x, y)] = c
    return coverage


def supersample(inside, x, y, n=4):
    """Share of an n x n grid of points inside pixel (x, y) for which inside(px, py) holds."""
    hits = 0
    for j in range(n):
        for i in range(n):
            if inside(x + (i + 0.5) / n, y + (j + 0.5) / n):
                hits += 1
    return hits / (n * n)


def point_in_polygon(px, py, points):
    inside = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 <= py < y1) or (y1 <= py < y0):
            if px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
    return inside


# --------------------------------------------------------------------------- indexed canvas

class Canvas:
    """A picture of palette indices; None marks a transparent pixel."""

    def __init__(self, width, height, fill=None):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.pixels[y][x]
        return None

    def put(self, x, y, value):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = value

    def fill_rect(self, x0, y0, x1, y1, value):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, value)

    def glyph(self, rows, x, y, value):
        for dy, row in enumerate(rows):
            for dx, mark in enumerate(row):
                if mark == "X":
                    self.put(x + dx, y + dy, value)

    def glyph_centred(self, rows, box, value):
        """Centres the ink of a glyph in box = (x0, y0, x1, y1), both corners included."""
        columns = [i for i in range(len(rows[0])) if any(r[i] == "X" for r in rows)]
        ink = columns[-1] - columns[0] + 1
        x = box[0] + (box[2] - box[0] + 1 - ink) // 2 - columns[0]
        y = box[1] + (box[3] - box[1] + 1 - len(rows)) // 2
        self.glyph(rows, x, y, value)

    def fill_polygon(self, points, value):
        """Sets every pixel whose centre lies inside the polygon."""
        for y in range(self.height):
            for x in range(self.width):
                if point_in_polygon(x + 0.5, y + 0.5, points):
                    self.pixels[y][x] = value

    def outline(self, value, width=1):
        """Paints the edge pixels of the opaque area, those within `width` steps (across
        and down) of transparency."""
        steps = [(dx, dy) for dx in range(-width, width + 1) for dy in range(-width, width + 1)
                 if 0 < abs(dx) + abs(dy) <= width]
        edge = []
        for y in range(self.height):
            for x in range(self.width):
                if self.pixels[y][x] is None:
                    continue
                if any(self.get(x + dx, y + dy) is None for dx, dy in steps):
                    edge.append((x, y))
        for x, y in edge:
            self.pixels[y][x] = value

    def line(self, x0, y0, x1, y1, value):
        """A straight line from (x0, y0) to (x1, y1), both ends included."""
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            t = i / steps if steps else 0.0
            self.put(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t), value)

    def copy_from(self, other, x, y):
        for dy, row in enumerate(other.pixels):
            for dx, value in enumerate(row):
                if value is not None:
                    self.put(x + dx, y + dy, value)

    def rgba(self, palette):
        return [[(0, 0, 0, 0) if v is None else palette[v] + (255,) for v in row]
                for row in self.pixels]


# --------------------------------------------------------------------------- file writers

def png_bytes(rgba_rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    height, width = len(rgba_rows), len(rgba_rows[0])
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rgba_rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def palette_bytes(palette, count):
    padded = list(palette) + [(0, 0, 0)] * (count - len(palette))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in padded)


def padded_row(data):
    return data + b"\0" * (-len(data) % 4)


def and_mask(transparent_rows):
    """1-bit mask, bottom row first, a set bit where the screen shows through."""
    out = b""
    for row in reversed(transparent_rows):
        bits = bytearray((len(row) + 7) // 8)
        for x, clear in enumerate(row):
            if clear:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += padded_row(bytes(bits))
    return out


def dib_header(width, height, bit_count, image_size, colours_used=0, compression=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bit_count, compression,
                       image_size, 0, 0, colours_used, 0)


def icon_image_4bpp(canvas):
    """One 16-colour icon image: header, palette, colour bits and transparency mask."""
    xor = b""
    for row in reversed(canvas.pixels):
        values = [0 if v is None else v for v in row]
        xor += padded_row(bytes((values[i] << 4) | values[i + 1]
                                for i in range(0, len(values), 2)))
    mask = and_mask([[v is None for v in row] for row in canvas.pixels])
    data = (dib_header(canvas.width, canvas.height * 2, 4, len(xor) + len(mask))
            + palette_bytes(VGA16, 16) + xor + mask)
    return canvas.width, canvas.height, 4, data


def icon_image_32bpp(rgba_rows):
    """One true-colour icon image with an alpha channel (and a mask for old readers)."""
    height, width = len(rgba_rows), len(rgba_rows[0])
    xor = b"".join(bytes(v for r, g, b, a in row for v in (b, g, r, a))
                   for row in reversed(rgba_rows))
    mask = and_mask([[pixel[3] == 0 for pixel in row] for row in rgba_rows])
    data = dib_header(width, height * 2, 32, len(xor) + len(mask)) + xor + mask
    return width, height, 32, data


def ico_bytes(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for width, height, bit_count, data in images:
        colours = 16 if bit_count == 4 else 0
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, colours, 0, 1,
                                 bit_count, len(data), offset)
        offset += len(data)
        body += data
    return directory + body


def bmp8_bytes(canvas, palette):
    rows = b"".join(padded_row(bytes(row)) for row in reversed(canvas.pixels))
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 0,
                       len(rows), 3780, 3780, 256, 256)
    offset = 14 + len(info) + 256 * 4
    head = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    return head + info + palette_bytes(palette, 256) + rows


def wav_bytes(samples, rate=22050):
    """16-bit mono PCM from samples in -1..1."""
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", round(clamp(s, -1.0, 1.0) * 32767))
                                 for s in samples))
    return buffer.getvalue()


def jpeg_bytes(picture):
    ppm = picture.ppm()
    result = subprocess.run(["cjpeg", "-quality", "85", "-optimize"], input=ppm,
                            stdout=subprocess.PIPE, check=True)
    return result.stdout


# --------------------------------------------------------------------------- RLE8 and AVI

def rle8_encode(canvas):
    """Bottom-up RLE8: runs, absolute stretches, end of line and end of bitmap."""
    out = bytearray()
    rows = list(reversed(canvas.pixels))
    for number, row in enumerate(rows):
        out += rle8_row(row)
        out += b"\0\1" if number == len(rows) - 1 else b"\0\0"
    return bytes(out)


def run_length(row, start):
    end = start
    while end < len(row) and end - start < 255 and row[end] == row[start]:
        end += 1
    return end - start


def rle8_row(row):
    out = bytearray()
    i = 0
    while i < len(row):
        run = run_length(row, i)
        if run >= 2:
            out += bytes((run, row[i]))
            i += run
            continue
        # Gather single pixels until the next run worth encoding.
        end = i
        while end < len(row) and end - i < 255 and run_length(row, end) < 3:
            end += 1
        stretch = row[i:end]
        if len(stretch) < 3:  # absolute mode needs at least three pixels
            for value in stretch:
                out += bytes((1, value))
        else:
            out += bytes((0, len(stretch))) + bytes(stretch)
            if len(stretch) % 2:
                out += b"\0"  # absolute stretches end on a 16-bit boundary
        i = end
    return out


def riff_chunk(fourcc, data):
    return fourcc + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def riff_list(kind, fourcc, children):
    return riff_chunk(kind, fourcc + b"".join(children))


def avi_bytes(frames, palette, fps):
    width, height = frames[0].width, frames[0].height
    encoded = [rle8_encode(frame) for frame in frames]
    largest = max(len(e) for e in encoded)
    avih = struct.pack("<14I", 1000000 // fps, largest * fps, 0, 0x10, len(frames), 0, 1,
                       largest, width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"RLE ", 0, 0, 0, 0, 1, fps, 0,
                       len(frames), largest, 0xFFFFFFFF, 0, 0, 0, width, height)
    strf = dib_header(width, height, 8, largest, 256, compression=1) + palette_bytes(palette, 256)
    header = riff_list(b"LIST", b"hdrl", [
        riff_chunk(b"avih", avih),
        riff_list(b"LIST", b"strl", [riff_chunk(b"strh", strh), riff_chunk(b"strf", strf)]),
    ])
    chunks, index, offset = [], b"", 4  # index offsets count from the 'movi' tag
    for data in encoded:
        chunk = riff_chunk(b"00dc", data)
        index += struct.pack("<4sIII", b"00dc", 0x10, offset, len(data))
        offset += len(chunk)
        chunks.append(chunk)
    movi = riff_list(b"LIST", b"movi", chunks)
    return riff_list(b"RIFF", b"AVI ", [header, movi, riff_chunk(b"idx1", index)])


# --------------------------------------------------------------------------- true-colour picture

class Picture:
    """An RGB picture with channels in 0..1, for the gallery."""

    def __init__(self, width, height, colour_at):
        self.width, self.height = width, height
        self.rgb = [colour_at(x, y) for y in range(height) for x in range(width)]

    def blend(self, x, y, colour, alpha):
        if alpha <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        i = y * self.width + x
        self.rgb[i] = mix(self.rgb[i], colour, clamp(alpha))

    def disc(self, cx, cy, radius, colour, opacity=1.0):
        for y in range(int(cy - radius - 1), int(cy + radius + 2)):
            for x in range(int(cx - radius - 1), int(cx + radius + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.blend(x, y, colour, clamp(radius + 0.5 - d) * opacity)

    def glow(self, cx, cy, radius, colour, strength):
        """A soft halo fading with the square of the distance."""
        for y in range(int(cy - radius), int(cy + radius + 1)):
            for x in range(int(cx - radius), int(cx + radius + 1)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / radius
                if d < 1:
                    self.blend(x, y, colour, strength * (1 - d) ** 2)

    def strokes(self, polylines, half_width, colour, opacity=1.0):
        for (x, y), c in stroke_coverage(polylines, half_width, self.width, self.height).items():
            self.blend(x, y, colour, c * opacity)

    def shape(self, inside, box, colour_at):
        """Paints the area where inside(px, py) holds; colour_at(x, y) shades each pixel."""
        x0, y0, x1, y1 = (int(v) for v in box)
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                c = supersample(inside, x, y, 3)
                if c > 0:
                    self.blend(x, y, colour_at(x, y), c)

    def ppm(self):
        data = bytes(int(clamp(v) * 255 + 0.5) for pixel in self.rgb for v in pixel)
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + data


# --------------------------------------------------------------------------- glyphs

# Bold 5 x 6 digits for the 8-pixel squares of the program icon.
ICON_DIGITS = {
    "1": ["..XX.", ".XXX.", "..XX.", "..XX.", "..XX.", ".XXXX"],
    "2": [".XXX.", "XX.XX", "...XX", "..XX.", ".XX..", "XXXXX"],
    "3": ["XXXX.", "...XX", ".XXX.", "...XX", "...XX", "XXXX."],
}

# 3 x 4 digits for the 4-pixel squares of the smallest grids.
TINY_DIGITS = {
    "1": [".X.", "XX.", ".X.", "XXX"],
    "2": ["XX.", "..X", ".X.", "XXX"],
    "3": ["XXX", ".XX", "..X", "XXX"],
}

# Squares too small for a digit show its colour alone.
MARK_DIGITS = {digit: ["XX", "XX"] for digit in "123"}

# 3 x 5 digits for the small grid on the saved-game icon; square shapes read best this small.
MICRO_DIGITS = {
    "1": [".X.", "XX.", ".X.", ".X.", "XXX"],
    "2": ["XXX", "..X", "XXX", "X..", "XXX"],
    "3": ["XXX", "..X", ".XX", "..X", "XXX"],
}


def stroke_digit(digit, x, y, scale):
    """Polylines of a large digit drawn in a 10 x 14 box placed at (x, y)."""
    shapes = {
        "1": [[(2.2, 3.4), (5.8, 0.8), (5.8, 13.2)], [(2.6, 13.2), (9.0, 13.2)]],
        "2": [arc(5.0, 4.3, 3.6, 3.6, 160, -38) + [(1.3, 13.2), (8.9, 13.2)]],
        "3": [arc(5.0, 3.75, 3.2, 3.15, 155, -90),
              arc(5.0, 10.0, 3.5, 3.2, 90, -155),
              [(3.3, 6.9), (5.0, 6.9)]],
    }
    return [[(x + px * scale, y + py * scale) for px, py in line] for line in shapes[digit]]


def stroke_letter(letter, x, y, scale=1):
    """Polylines of a round letter in a 20 x 26 box (times the scale) placed at (x, y)."""
    shapes = {
        "C": [arc(10.5, 13, 7.5, 9.8, 48, 312)],
        "O": [arc(10, 13, 7.2, 9.8, 0, 360, 48)],
        "L": [[(4, 3.2), (4, 22.8), (17, 22.8)]],
    }
    return [[(x + px * scale, y + py * scale) for px, py in line] for line in shapes[letter]]


# --------------------------------------------------------------------------- icons

# The 3 x 3 motif: each number a knight's move from the one before.
MOTIF = [("1", 0, 0, BLUE), ("2", 2, 1, BLUE), ("3", 0, 2, RED)]


def motif_grid(cell, frame, inner, digits):
    """The yellow 3 x 3 grid with black lines and the numbers 1, 2, 3."""
    size = 2 * frame + 2 * inner + 3 * cell
    canvas = Canvas(size, size, BLACK)
    starts = [frame, frame + cell + inner, frame + 2 * (cell + inner)]
    for row in starts:
        for col in starts:
            canvas.fill_rect(col, row, col + cell - 1, row + cell - 1, YELLOW)
    for digit, col, row, colour in MOTIF:
        x, y = starts[col], starts[row]
        canvas.glyph_centred(digits[digit], (x, y, x + cell - 1, y + cell - 1), colour)
    return canvas


# The hand-drawn pixel icons, by size: where the grid sits, its cell, frame and inner
# line widths, and the digits that fit its cells. Below 32 pixels the lines stay one
# pixel wide and the digits shrink to the glyphs above.
PIXEL_GRIDS = {
    16: dict(at=0, cell=4, frame=1, inner=1, digits=TINY_DIGITS),
    24: dict(at=1, cell=6, frame=1, inner=1, digits=MICRO_DIGITS),
    32: dict(at=1, cell=8, frame=2, inner=1, digits=ICON_DIGITS),
}

# The saved-game page by size: left, top, right, bottom, the fold, the first line of
# writing and the step between lines, and the small grid over the page's corner.
PIXEL_PAGES = {
    16: dict(page=(3, 0, 14, 14, 4), writing=(8, 2), grid=dict(at=0, cell=2, frame=1, inner=1,
                                                                digits=MARK_DIGITS)),
    24: dict(page=(5, 0, 22, 22, 6), writing=(11, 3), grid=dict(at=0, cell=4, frame=1, inner=1,
                                                                 digits=TINY_DIGITS)),
    32: dict(page=(6, 1, 28, 30, 7), writing=(12, 3), grid=dict(at=1, cell=5, frame=1, inner=1,
                                                                 digits=MICRO_DIGITS)),
}


def program_icon(size=32):
    icon = Canvas(size, size)
    grid = PIXEL_GRIDS[size]
    icon.copy_from(motif_grid(grid["cell"], grid["frame"], grid["inner"], grid["digits"]),
                   grid["at"], grid["at"])
    return icon


def saved_game_icon(size=32):
    icon = Canvas(size, size)
    layout = PIXEL_PAGES[size]
    left, top, right, bottom, fold = layout["page"]
    page = [(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)]
    icon.fill_rect(left + 2, bottom + 1, right + 1, bottom + 1, GREY)  # shadow
    icon.fill_rect(right + 1, top + fold + 1, right + 1, bottom + 1, GREY)
    icon.fill_polygon([(x + 0.5, y + 0.5) for x, y in page], WHITE)
    for (x0, y0), (x1, y1) in zip(page, page[1:] + page[:1]):
        icon.line(x0, y0, x1, y1, BLACK)
    # The folded corner, lying on the page.
    icon.fill_polygon([(right - fold + 0.5, top + 0.5), (right - fold + 0.5, top + fold + 0.5),
                       (right + 0.5, top + fold + 0.5)], SILVER)
    icon.line(right - fold, top, right - fold, top + fold, BLACK)
    icon.line(right - fold, top + fold, right, top + fold, BLACK)
    first, step = layout["writing"]
    for y in range(first, bottom - 2, step):  # lines of writing, partly hidden by the grid
        icon.fill_rect(left + 3, y, right - 3, y, SILVER)
    grid = layout["grid"]
    icon.copy_from(motif_grid(grid["cell"], grid["frame"], grid["inner"], grid["digits"]),
                   grid["at"], grid["at"])
    return icon


# --------------------------------------------------------------------------- vector icons
#
# From 48 pixels up the icons are drawn from shapes in a 32 x 32 space: the same shapes
# become the scalable SVG icons. A shape is ("rect", x0, y0, x1, y1, colour),
# ("polygon", points, colour) or ("strokes", polylines, half_width, colour).

def vector_grid(x, y, cell, frame, inner, digit_height, half_width):
    """Shapes of the yellow 3 x 3 grid with the knight's-move numbers, its corner at (x, y)."""
    size = 2 * frame + 2 * inner + 3 * cell
    shapes = [("rect", x, y, x + size, y + size, VGA16[BLACK])]
    starts = [frame, frame + cell + inner, frame + 2 * (cell + inner)]
    for row in starts:
        for col in starts:
            shapes.append(("rect", x + col, y + row, x + col + cell, y + row + cell, VGA16[YELLOW]))
    scale = digit_height / 14
    for digit, col, row, colour in MOTIF:
        cx, cy = x + starts[col] + cell / 2, y + starts[row] + cell / 2
        lines = stroke_digit(digit, cx - 5.1 * scale, cy - 7 * scale, scale)
        shapes.append(("strokes", lines, half_width, VGA16[colour]))
    return shapes


def program_icon_shapes():
    return vector_grid(1, 1, cell=8, frame=2, inner=1, digit_height=5.6, half_width=0.75)


def saved_game_icon_shapes():
    left, top, right, bottom, fold = 6, 1, 29, 31, 7
    page = [(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)]
    shapes = [("polygon", [(x + 0.6, y + 0.6) for x, y in page], VGA16[GREY]),  # shadow
              ("polygon", page, VGA16[WHITE])]
    for y in (13, 16, 19, 22, 25, 28):  # lines of writing, partly hidden by the grid
        shapes.append(("rect", left + 2.5, y, right - 2.5, y + 0.8, VGA16[SILVER]))
    corner = [(right - fold, top), (right - fold, top + fold), (right, top + fold)]
    shapes.append(("polygon", corner, VGA16[SILVER]))
    shapes.append(("strokes", [page + page[:1], corner], 0.45, VGA16[BLACK]))
    return shapes + vector_grid(1, 1, cell=5, frame=1, inner=1, digit_height=3.8, half_width=0.55)


def rect_coverage(x, y, x0, y0, x1, y1):
    """Share of pixel (x, y) inside the rectangle from (x0, y0) to (x1, y1)."""
    return (clamp(min(x + 1, x1) - max(x, x0), 0, 1) * clamp(min(y + 1, y1) - max(y, y0), 0, 1))


def render_shapes(shapes, size):
    """Paints the shapes at size x size pixels; gives rows of RGBA. Rectangle edges snap
    to whole pixels, so the grid's lines stay sharp at every size."""
    s = size / 32
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]

    def paint(x, y, colour, coverage):
        if coverage <= 0 or not (0 <= x < size and 0 <= y < size):
            return
        r, g, b, a = pixels[y][x]
        alpha = coverage + a * (1 - coverage)
        keep = a * (1 - coverage)
        pixels[y][x] = tuple((c / 255 * coverage + old * keep) / alpha
                             for c, old in zip(colour, (r, g, b))) + (alpha,)

    for shape in shapes:
        kind = shape[0]
        if kind == "rect":
            x0, y0, x1, y1 = (round(v * s) for v in shape[1:5])
            for y in range(y0, y1):
                for x in range(x0, x1):
                    paint(x, y, shape[5], rect_coverage(x, y, x0, y0, x1, y1))
        elif kind == "polygon":
            points = [(x * s, y * s) for x, y in shape[1]]
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            inside = lambda px, py: point_in_polygon(px, py, points)
            for y in range(int(min(ys)), min(size, int(max(ys)) + 1)):
                for x in range(int(min(xs)), min(size, int(max(xs)) + 1)):
                    paint(x, y, shape[2], supersample(inside, x, y))
        else:
            lines = [[(x * s, y * s) for x, y in line] for line in shape[1]]
            for (x, y), c in stroke_coverage(lines, shape[2] * s, size, size).items():
                paint(x, y, shape[3], c)
    return [[tuple(int(clamp(v) * 255 + 0.5) for v in pixel) for pixel in row] for row in pixels]


def svg_bytes(shapes):
    def number(v):
        return ("%.2f" % v).rstrip("0").rstrip(".")

    def points(line):
        return " ".join("%s,%s" % (number(x), number(y)) for x, y in line)

    def colour(rgb):
        return "#%02x%02x%02x" % rgb

    body = []
    for shape in shapes:
        if shape[0] == "rect":
            x0, y0, x1, y1, fill = shape[1:]
            body.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
                        % (number(x0), number(y0), number(x1 - x0), number(y1 - y0), colour(fill)))
        elif shape[0] == "polygon":
            body.append('<polygon points="%s" fill="%s"/>' % (points(shape[1]), colour(shape[2])))
        else:
            _, lines, half_width, stroke = shape
            body.append('<g fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                        'stroke-linejoin="round">' % (colour(stroke), number(2 * half_width))
                        + "".join('<polyline points="%s"/>' % points(line) for line in lines)
                        + "</g>")
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            + "\n".join(body) + "\n</svg>\n").encode()


def star_image(size):
    """A five-pointed star, bevelled by alternating light and dark facets; the
    16-pixel one is plain, as facets and a black edge would eat its points."""
    icon = Canvas(size, size)
    small = size <= 16
    c = size / 2
    outer = size * (0.5 if small else 0.48)
    inner = outer * (0.5 if small else 0.42)
    centre = (c, c + 0.04 * size)
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(90 + 36 * i)
        points.append((c + r * math.cos(a), centre[1] - r * math.sin(a)))
    for i in range(10):
        facet = [centre, points[i], points[(i + 1) % 10]]
        icon.fill_polygon(facet, YELLOW if i % 2 == 0 or small else OLIVE)
    icon.outline(OLIVE if small else BLACK)
    return icon


KNIGHT_HEAD = [
    # A chess knight's head and neck, facing left, one ear pricked.
    (10.5, 24), (11.5, 20.5), (10, 18.5), (6.5, 19.5), (3.8, 18.6), (2.6, 16.6),
    (3.4, 14.4), (9, 9), (11.2, 6.2), (12.6, 3), (14.6, 0.4), (16.6, 3.2), (18, 4.6),
    (21.8, 6.6), (24.6, 11), (25.8, 16.5), (25.3, 21), (24.2, 24),
]


def dialog_icon(scale=1):
    """The knight drawn on a 32-pixel grid; at a larger scale each of its pixels becomes a
    block of the screen's pixels, the outline and the polygon's edge stay fine."""
    at = lambda v: int(v * scale + 0.5)      # a coordinate of the 32-pixel grid, scaled
    span = lambda v: max(1, at(v))           # a length of the 32-pixel grid, scaled
    icon = Canvas(at(32), at(32))

    def rect(x0, y0, x1, y1, value):         # grid pixels x0..x1, y0..y1
        icon.fill_rect(at(x0), at(y0), at(x1 + 1) - 1, at(y1 + 1) - 1, value)

    icon.fill_polygon([(x * scale, y * scale) for x, y in KNIGHT_HEAD], WHITE)
    # Light comes from the left: the back of the neck is in shade, the mane darker still.
    for y, row in enumerate(icon.pixels):
        filled = [x for x, v in enumerate(row) if v is not None]
        if not filled:
            continue
        back = filled[-1]
        for x in range(max(filled[0] + span(2), back - span(4) + 1), back + 1):
            row[x] = SILVER
        grid_row = int(y / scale)
        if 5 <= grid_row <= 22 and grid_row % 2:
            for step in range(span(1)):
                row[back - span(4) - step] = GREY
    rect(8, 24, 25, 25, SILVER)              # collar
    rect(5, 26, 28, 30, SILVER)              # base
    icon.outline(BLACK, span(1))
    rect(9, 24, 21, 24, WHITE)
    rect(6, 27, 22, 27, WHITE)
    rect(6, 29, 27, 29, GREY)
    rect(9, 25, 24, 25, GREY)
    rect(11, 9, 12, 9, BLACK)                # eye
    rect(12, 8, 12, 8, GREY)                 # brow
    rect(5, 15, 5, 15, BLACK)                # nostril
    rect(5, 17, 7, 17, GREY)                 # mouth
    return icon


def globe_rgba(scale=1):
    """A 32 x 32 globe (times the scale): a shaded sphere with latitude and longitude
    lines, soft edges."""
    size, r = round(32 * scale), 14.6 * scale
    return [[globe_pixel(x, y, size / 2, r, scale) for x in range(size)] for y in range(size)]


def globe_pixel(x, y, c, r, scale, n=4):
    """Average colour of the samples on the sphere; alpha is the share that hit it."""
    total = [0.0, 0.0, 0.0]
    hits = 0
    for j in range(n):
        for i in range(n):
            px, py = x + (i + 0.5) / n - c, y + (j + 0.5) / n - c
            if px * px + py * py >= r * r:
                continue
            hits += 1
            for k, v in enumerate(globe_colour(px, py, r, scale)):
                total[k] += v
    if hits == 0:
        return (0, 0, 0, 0)
    rgb = tuple(int(clamp(v / hits) * 255 + 0.5) for v in total)
    return rgb + (int(255 * hits / (n * n) + 0.5),)


GLOBE_TILT = math.radians(22)  # the north pole leans towards the viewer


def globe_colour(px, py, r, scale):
    """Colour of the sphere at (px, py) from its centre: shading plus a grid of
    parallels and meridians on a tilted axis, lines and rim as wide as the scale says."""
    z = math.sqrt(max(0.0, r * r - px * px - py * py))
    light = clamp((-0.45 * px - 0.55 * py + 0.7 * z) / r)
    base = gradient([(0.0, (0.02, 0.14, 0.45)), (0.6, (0.10, 0.45, 0.85)),
                     (1.0, (0.70, 0.92, 1.0))], light)
    # Turn the view point into globe coordinates.
    x, y = px / r, -py / r
    zz = z / r
    gy = y * math.cos(GLOBE_TILT) + zz * math.sin(GLOBE_TILT)
    gz = -y * math.sin(GLOBE_TILT) + zz * math.cos(GLOBE_TILT)
    lat = math.degrees(math.asin(clamp(gy, -1.0, 1.0)))
    lon = math.degrees(math.atan2(x, gz))
    width = 0.7 * scale / r * 180 / math.pi  # about 0.7 pixel of the 32-pixel globe, in degrees
    on_parallel = abs((lat + 15) % 30 - 15) < width
    on_meridian = abs((lon + 15) % 30 - 15) < width / max(0.2, math.cos(math.radians(lat)))
    edge = clamp((r - math.hypot(px, py)) / (1.5 * scale))
    colour = mix(base, (0.9, 1.0, 1.0), 0.6) if (on_parallel or on_meridian) else base
    return mix(colour, (0.0, 0.08, 0.3), 1 - edge)


# The icon sizes: the Windows icon files hold the first five, the desktop's icon theme
# gets them all plus the scalable drawing.
ICO_SIZES = (16, 24, 32, 48, 256)
THEME_SIZES = (16, 24, 32, 48, 64, 128, 256)


def icon_sizes(pixel_icon, shapes):
    """RGBA rows by size: the hand-drawn pixel icons up to 32, the vector drawing above."""
    rows = {size: pixel_icon(size).rgba(VGA16) for size in PIXEL_GRIDS}
    rows.update({size: render_shapes(shapes, size) for size in THEME_SIZES if size > 32})
    return rows


def icon_set_files(pixel_icon, shapes, ico_name, png_name, theme_folder, theme_name):
    """The .ico, the embedded 32-pixel PNG and the icon theme's files of one icon. The
    32-pixel image is the 16-colour one; the 256-pixel image is stored as PNG."""
    rows = icon_sizes(pixel_icon, shapes)
    images = []
    for size in ICO_SIZES:
        if size == 32:
            images.append(icon_image_4bpp(pixel_icon(32)))
        elif size == 256:
            images.append((256, 256, 32, png_bytes(rows[size])))
        else:
            images.append(icon_image_32bpp(rows[size]))
    files = {ico_name: ico_bytes(images), png_name: png_bytes(rows[32])}
    for size in THEME_SIZES:
        files["icons/hicolor/%dx%d/%s/%s.png" % (size, size, theme_folder, theme_name)] = \
            png_bytes(rows[size])
    files["icons/hicolor/scalable/%s/%s.svg" % (theme_folder, theme_name)] = svg_bytes(shapes)
    return files


def program_icon_files():
    return icon_set_files(program_icon, program_icon_shapes(), "icons/velmora.ico",
                          "icons/velmora.png", "apps", "velmora")


# The installed web app's icons: the drawing at the sizes app launchers ask for, and a
# maskable one, full-bleed on the page's blue, whose grid keeps inside the circle of 80 %
# of its width that a launcher's mask leaves of it.
WEB_ICON_SIZES = (192, 512)
WEB_BACKGROUND = (58, 110, 165)


def maskable_icon_shapes():
    grid = vector_grid(7.2, 7.2, cell=4.8, frame=1, inner=0.6, digit_height=3.4, half_width=0.45)
    return [("rect", 0, 0, 32, 32, WEB_BACKGROUND)] + grid


def web_icon_files():
    files = {"icons/velmora-%d.png" % size: png_bytes(render_shapes(program_icon_shapes(), size))
             for size in WEB_ICON_SIZES}
    files["icons/velmora-maskable.png"] = png_bytes(render_shapes(maskable_icon_shapes(), 512))
    return files


def saved_game_icon_files():
    return icon_set_files(saved_game_icon, saved_game_icon_shapes(), "icons/savedgame.ico",
                          "icons/savedgame.png", "mimetypes", "application-x-velmora-save")


# The drawings for screens with more pixels per layout unit sit beside the standard
# one, named <name>@<scale>x: the program picks the one nearest the scale of a window.
def scaled_name(name, scale):
    if scale == 1:
        return name
    stem, extension = os.path.splitext(name)
    return "%s@%sx%s" % (stem, ("%g" % scale), extension)


# The about dialog's icons are shown at 32 layout units; the star file holds a 48-pixel
# image for 1.5x already.
def corner_icon_file():
    images = [icon_image_4bpp(star_image(size)) for size in (48, 32, 16)]
    return {"icons/corner.ico": ico_bytes(images),
            scaled_name("icons/corner.ico", 2): ico_bytes([icon_image_4bpp(star_image(64))])}


def dialog_icon_file():
    return {scaled_name("icons/dialog.ico", scale): ico_bytes([icon_image_4bpp(dialog_icon(scale))])
            for scale in PICTURE_SCALES}


def true_colour_icon_file():
    return {scaled_name("icons/truecolor.ico", scale): ico_bytes([icon_image_32bpp(globe_rgba(scale))])
            for scale in PICTURE_SCALES}


# --------------------------------------------------------------------------- board picture

def board_palette():
    """Fixed colours first, then ramps from the square's yellow to blue and to red,
    so the large digits can be smoothed; a grey ramp fills the rest."""
    yellow = (255, 255, 0)
    palette = [(0, 0, 0), yellow, (255, 255, 170), (204, 190, 0), (255, 255, 255)]
    palette += [(0, 0, 0)] * (16 - len(palette))
    palette += [tuple(round(v) for v in mix(yellow, (0, 0, 255), i / 63)) for i in range(64)]
    palette += [tuple(round(v) for v in mix(yellow, (255, 0, 0), i / 63)) for i in range(64)]
    palette += [(v, v, v) for v in (round(i * 255 / 111) for i in range(112))]
    return palette


BOARD_BLACK, BOARD_YELLOW, BOARD_LIGHT, BOARD_DARK = 0, 1, 2, 3
BOARD_RAMPS = {BLUE: 16, RED: 80}


def board_picture(scale=1):
    """The 180-pixel start picture times the scale. Squares keep whole pixels: where the
    lines cannot all be as wide, the inner ones are the wider, so the grid stays even."""
    size, cell = round(180 * scale), round(56 * scale)
    inner = math.ceil((size - 3 * cell) / 4)
    outer = (size - 3 * cell - 2 * inner) // 2
    bevel = round(2 * scale)
    board = Canvas(size, size, BOARD_BLACK)
    starts = [outer + i * (cell + inner) for i in range(3)]
    for y in starts:
        for x in starts:
            board.fill_rect(x, y, x + cell - 1, y + cell - 1, BOARD_YELLOW)
            board.fill_rect(x, y, x + cell - 1, y + bevel - 1, BOARD_LIGHT)        # lit top
            board.fill_rect(x, y, x + bevel - 1, y + cell - 1, BOARD_LIGHT)        # lit left
            board.fill_rect(x, y + cell - bevel, x + cell - 1, y + cell - 1, BOARD_DARK)
            board.fill_rect(x + cell - bevel, y, x + cell - 1, y + cell - 1, BOARD_DARK)
    digit_scale = 2.8 * scale
    for digit, col, row, colour in MOTIF:
        x = starts[col] + (cell - 10 * digit_scale) / 2
        y = starts[row] + (cell - 14 * digit_scale) / 2
        ramp = BOARD_RAMPS[colour]
        coverage = stroke_coverage(stroke_digit(digit, x, y, digit_scale), 3.1 * scale, size, size)
        for (px, py), c in coverage.items():
            board.pixels[py][px] = ramp + round(c * 63)
    return board


def board_picture_file():
    return {scaled_name("images/board.bmp", scale): bmp8_bytes(board_picture(scale), board_palette())
            for scale in PICTURE_SCALES}


# --------------------------------------------------------------------------- gallery

GALLERY_SIZE = (434, 386)


def knights_tour(n):
    """A knight's tour of an n x n board from a corner (Warnsdorff order, backtracking)."""
    moves = [(1, 2), (2, 1), (2, -1), (1, -2), (-1, -2), (-2, -1), (-2, 1), (-1, 2)]

    def free(square, path):
        x, y = square
        return 0 <= x < n and 0 <= y < n and square not in path

    def onward(square, path):
        return [(square[0] + dx, square[1] + dy) for dx, dy in moves
                if free((square[0] + dx, square[1] + dy), path)]

    def extend(path):
        if len(path) == n * n:
            return path
        steps = sorted(onward(path[-1], path), key=lambda s: len(onward(s, path + [s])))
        for step in steps:
            found = extend(path + [step])
            if found:
                return found
        return None

    return extend([(0, 0)])


def dusk_sky(x, y, height):
    return gradient([(0.0, (0.03, 0.04, 0.16)), (0.45, (0.16, 0.12, 0.36)),
                     (0.72, (0.62, 0.30, 0.42)), (0.86, (0.98, 0.62, 0.36)),
                     (1.0, (1.0, 0.85, 0.55))], y / height)


def hill_height(x, base, waves):
    return base + sum(a * math.sin(x / w + p) for a, w, p in waves)


def starry_tour_picture():
    """Dusk sky, a crescent moon, stars, and a knight's tour traced like a constellation."""
    width, height = GALLERY_SIZE
    pic = Picture(width, height, lambda x, y: dusk_sky(x, y, height))
    rnd = Random(20240611)
    for _ in range(170):
        sx, sy, b = rnd.next() * width, rnd.next() * height * 0.7, rnd.next()
        fade = clamp(1.2 - sy / (height * 0.6))
        pic.disc(sx, sy, 0.4 + 0.7 * b, (1.0, 0.97, 0.9), (0.35 + 0.65 * b) * fade)
    pic.glow(345, 78, 70, (1.0, 0.9, 0.7), 0.25)
    pic.shape(lambda px, py: math.hypot(px - 345, py - 78) < 27
              and math.hypot(px - 358, py - 70) > 23,
              (310, 45, 380, 110), lambda x, y: (1.0, 0.96, 0.8))
    tour = knights_tour(5)
    points = [(48 + 50 * c + 8 * r, 42 + 37 * r) for c, r in tour]
    pic.strokes([points], 0.8, (1.0, 0.85, 0.45), 0.55)
    for i, (x, y) in enumerate(points):
        pic.glow(x, y, 9, (1.0, 0.9, 0.6), 0.5)
        pic.disc(x, y, 2.6 if i in (0, len(points) - 1) else 1.7, (1.0, 1.0, 0.92))
    far = [(14, 61, 0.3), (9, 23, 1.7), (4, 11, 0.2)]
    near = [(18, 83, 2.1), (7, 31, 0.6), (3, 13, 2.0)]
    for base, waves, colour in ((300, far, (0.20, 0.10, 0.24)), (335, near, (0.05, 0.03, 0.09))):
        for x in range(width):
            top = hill_height(x + 0.5, base, waves)
            for y in range(int(top), height):
                pic.blend(x, y, colour, clamp(y + 1 - top))
    return pic


# Camera looking over the board: eye height, focal length, horizon row, centre column.
EYE, FOCAL, HORIZON, CENTRE = 4.2, 300.0, 150.0, 217.0


def ground_colour(x, y):
    """Chessboard squares near the eye, a wooden table round them, haze far away."""
    haze = (0.98, 0.82, 0.66)
    if y < HORIZON + 0.5:
        return haze
    depth = EYE * FOCAL / (y - HORIZON)
    gx, gz = (x - CENTRE) * depth / FOCAL, depth
    on_board = -4 <= gx < 4 and 6 <= gz < 14
    if on_board:
        dark = (math.floor(gx) + math.floor(gz - 6)) % 2 == 0
        colour = (0.42, 0.26, 0.14) if dark else (0.93, 0.84, 0.66)
        # Far squares shrink below a pixel: blend towards their average there.
        footprint = depth * depth / (EYE * FOCAL)
        colour = mix(colour, (0.68, 0.55, 0.40), clamp(footprint * 2 - 0.5))
    elif -4.3 <= gx < 4.3 and 5.7 <= gz < 14.3:
        colour = (0.22, 0.12, 0.06)
    else:
        plank = math.floor(gx / 1.4)
        tint = 0.05 * math.sin(plank * 2.7)  # each plank of the table a little different
        colour = (0.36 + tint, 0.17 + tint * 0.6, 0.10 + tint * 0.3)
    return mix(colour, haze, clamp((depth - 8) / 40) ** 0.8)


def sunset_sky(y):
    return gradient([(0.0, (0.25, 0.45, 0.78)), (0.6, (0.70, 0.70, 0.82)),
                     (1.0, (0.98, 0.82, 0.66))], y / HORIZON)


def scene_colour(x, y):
    if y < HORIZON:
        return sunset_sky(y + 0.5)
    total = [0.0, 0.0, 0.0]
    for j in (0.25, 0.75):
        for i in (0.25, 0.75):
            for k, v in enumerate(ground_colour(x + i, y + j)):
                total[k] += v / 4
    return tuple(total)


def pawn_inside(px, py, foot_x, foot_y, scale):
    """A pawn standing on (foot_x, foot_y); scale is pixels per square."""
    u, v = (px - foot_x) / scale, (foot_y - py) / scale
    if v < 0 or v > 1.25:
        return False
    if math.hypot(u, v - 1.03) < 0.2:                      # head
        return True
    if abs(u) < 0.2 and 0.8 < v < 0.87:                    # collar
        return True
    if v < 0.13:                                           # base
        return abs(u) < 0.36
    if v < 0.2:
        return abs(u) < 0.3
    return v < 0.85 and abs(u) < 0.27 - 0.16 * (v - 0.2) / 0.65  # body


def chessboard_picture():
    """A chessboard at sunset, seen from above its edge, with three pawns."""
    width, height = GALLERY_SIZE
    pic = Picture(width, height, scene_colour)
    pic.glow(300, HORIZON - 8, 110, (1.0, 0.85, 0.6), 0.45)
    pic.disc(300, HORIZON - 14, 20, (1.0, 0.95, 0.8))
    pieces = [((1.5, 11.5), (0.18, 0.12, 0.10)), ((-2.5, 9.5), (0.95, 0.92, 0.85)),
              ((0.5, 7.5), (0.95, 0.92, 0.85))]
    for (gx, gz), colour in pieces:
        fx, fy, s = CENTRE + gx * FOCAL / gz, HORIZON + EYE * FOCAL / gz, FOCAL / gz
        # Shadow away from the sun, then the piece shaded for roundness.
        pic.shape(lambda px, py: ((px - fx + 0.3 * s) / (0.5 * s)) ** 2
                  + ((py - fy) / (0.08 * s)) ** 2 < 1,
                  (fx - 0.9 * s, fy - 0.1 * s, fx + 0.3 * s, fy + 0.1 * s),
                  lambda x, y: (0.15, 0.08, 0.05))
        pic.shape(lambda px, py: pawn_inside(px, py, fx, fy, s),
                  (fx - 0.4 * s, fy - 1.3 * s, fx + 0.4 * s, fy + 1),
                  lambda x, y: mix(colour, (0.0, 0.0, 0.0),
                                   0.5 * clamp(0.5 - (x - fx) / (0.5 * s))))
    return pic


# Ribbons of light: centre row, amplitude, wavelength, phase, half thickness, colour.
RIBBONS = [
    (120, 40, 70, 0.0, 22, (1.0, 0.55, 0.75)),
    (170, 55, 95, 1.3, 30, (1.0, 0.82, 0.45)),
    (215, 35, 60, 2.6, 18, (0.45, 0.95, 1.0)),
    (255, 60, 110, 4.0, 34, (0.75, 0.55, 1.0)),
    (300, 30, 80, 5.1, 20, (0.55, 1.0, 0.75)),
]


def ribbons_colour(x, y):
    colour = gradient([(0.0, (0.06, 0.05, 0.20)), (0.55, (0.10, 0.22, 0.38)),
                       (1.0, (0.04, 0.30, 0.36))], y / GALLERY_SIZE[1])
    for row, amplitude, wavelength, phase, thickness, tint in RIBBONS:
        centre = (row + amplitude * math.sin(x / wavelength + phase)
                  + 0.3 * amplitude * math.sin(x / (wavelength * 0.37) + 2 * phase))
        d = (y - centre) / thickness
        body = 0.55 * math.exp(-d * d)
        rim = 0.2 * math.exp(-((abs(d) - 0.9) / 0.08) ** 2)
        colour = mix(colour, tint, clamp(body + rim))
    return colour


def abstract_picture():
    """Waving ribbons of soft colour over a night gradient, with a few light bubbles."""
    width, height = GALLERY_SIZE
    pic = Picture(width, height, ribbons_colour)
    rnd = Random(7)
    for _ in range(18):
        x, y, r = rnd.next() * width, rnd.next() * height, 6 + rnd.next() * 26
        pic.glow(x, y, r * 1.8, (1.0, 1.0, 1.0), 0.12)
        pic.disc(x, y, r, (1.0, 1.0, 1.0), 0.10)
    return pic


def gallery_files():
    return {
        "gallery/picture1.jpg": jpeg_bytes(starry_tour_picture()),
        "gallery/picture2.jpg": jpeg_bytes(chessboard_picture()),
        "gallery/picture3.jpg": jpeg_bytes(abstract_picture()),
    }


# --------------------------------------------------------------------------- sounds

RATE = 22050


def click_sound_file():
    """A 40 ms tick: a noise burst and a high ping, dying away within a few ms."""
    rnd = Random(1)
    samples = []
    for n in range(int(RATE * 0.040)):
        t = n / RATE
        noise = rnd.next() * 2 - 1
        ping = math.sin(2 * math.pi * 2600 * t)
        attack = min(1.0, n / 6)
        samples.append(0.8 * attack * math.exp(-t / 0.005) * (0.55 * noise + 0.45 * ping))
    return {"Data/Click.wav": wav_bytes(samples, RATE)}


def dead_sound_file():
    """0.8 s falling tone, 660 Hz down to 110 Hz, faded in and out."""
    length = int(RATE * 0.8)
    phase, samples = 0.0, []
    for n in range(length):
        t = n / length
        phase += 2 * math.pi * 660 * (110 / 660) ** t / RATE
        tone = math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.12 * math.sin(3 * phase)
        fade_in = min(1.0, n / (RATE * 0.015))
        fade_out = min(1.0, (length - 1 - n) / (RATE * 0.25))
        samples.append(0.5 * tone * fade_in * math.sin(fade_out * math.pi / 2))
    return {"Data/Dead.wav": wav_bytes(samples, RATE)}


# --------------------------------------------------------------------------- clip

CLIP_SIZE, CLIP_FRAMES, CLIP_FPS = (120, 36), 16, 10
CLIP_NAME = "Data/Cool.avi"
CLIP_BACKGROUND = SILVER  # the top-left pixel: the player draws this colour transparently
CLIP_RAMPS = {"blue": 16, "red": 32, "shadow": 48}


def clip_palette():
    silver = VGA16[SILVER]
    palette = list(VGA16)
    for target in ((0, 0, 230), (230, 0, 0), (90, 90, 90)):
        palette += [tuple(round(v) for v in mix(silver, target, i / 15)) for i in range(16)]
    return palette


def hop_height(frame, letter):
    """Each letter hops for half the loop, the next one a quarter loop later."""
    u = ((frame - 4 * letter) % CLIP_FRAMES) / 8
    return 5.0 * math.sin(math.pi * u) if u < 1 else 0.0


def clip_size(scale):
    return tuple(round(v * scale) for v in CLIP_SIZE)


def clip_frame(frame, scale=1):
    width, height = clip_size(scale)
    canvas = Canvas(width, height, CLIP_BACKGROUND)
    for i, letter in enumerate("COOL"):
        x, lift = round((8 + 27 * i) * scale), hop_height(frame, i)
        shadow_w = (9 - lift) * scale
        for y in range(round(31 * scale), height):
            for px in range(x, x + round(22 * scale)):
                d = (((px + 0.5 - x - 10.5 * scale) / shadow_w) ** 2
                     + ((y + 0.5 - 33.5 * scale) / (1.6 * scale)) ** 2)
                c = clamp((1 - d) * 1.5) * (0.8 - lift * 0.08)
                if c > 0:
                    canvas.put(px, y, CLIP_RAMPS["shadow"] + round(c * 15))
        ramp = CLIP_RAMPS["red" if lift > 0 else "blue"]
        strokes = stroke_letter(letter, x, (5.5 - lift) * scale, scale)
        for (px, py), c in stroke_coverage(strokes, 3.0 * scale, width, height).items():
            canvas.put(px, py, ramp + round(c * 15))
    return canvas


# The clip is read at run time: its larger drawings lie beside it in Data, for the
# control grown with its window's scale.
def cool_clip_file():
    return {scaled_name(CLIP_NAME, scale):
            avi_bytes([clip_frame(i, scale) for i in range(CLIP_FRAMES)], clip_palette(), CLIP_FPS)
            for scale in PICTURE_SCALES}


# --------------------------------------------------------------------------- driver

ASSETS = [program_icon_files, web_icon_files, saved_game_icon_files, board_picture_file,
          corner_icon_file, dialog_icon_file, true_colour_icon_file, gallery_files, click_sound_file,
          dead_sound_file, cool_clip_file]


def build_all():
    files = {}
    for make in ASSETS:
        files.update(make())
    return files


def write_all(files):
    for name, data in sorted(files.items()):
        path = os.path.join(ROOT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if os.path.exists(path):
            with open(path, "rb") as f:
                if f.read() == data:
                    continue  # untouched files keep their time, so builds stay incremental
        with open(path, "wb") as f:
            f.write(data)
        print("wrote", name)


def read_chunks(data, start, end):
    """(fourcc, payload start, payload size) of each RIFF chunk in data[start:end]."""
    chunks = []
    while start + 8 <= end:
        fourcc, size = struct.unpack_from("<4sI", data, start)
        if start + 8 + size > end:
            raise ValueError("chunk %r runs past its parent" % fourcc)
        chunks.append((fourcc, start + 8, size))
        start += 8 + size + (size % 2)
    return chunks


def rle8_decode(data, width, height):
    """Decodes one RLE8 frame; returns the rows (bottom row first)."""
    rows, row, i = [], [], 0
    while i + 1 < len(data):
        count, value = data[i], data[i + 1]
        i += 2
        if count:
            row += [value] * count
        elif value == 0:  # end of line
            rows.append(row)
            row = []
        elif value == 1:  # end of bitmap
            rows.append(row)
            break
        elif value == 2:
            raise ValueError("unexpected delta escape")
        else:
            row += list(data[i:i + value])
            i += value + (value % 2)
    else:
        raise ValueError("frame has no end-of-bitmap mark")
    if len(rows) != height or any(len(r) != width for r in rows):
        raise ValueError("frame is not %d x %d pixels" % (width, height))
    return rows


def check_clip(data, scale):
    """Reads the clip drawn at `scale` back: structure, index and every frame's pixels."""
    riff, size, kind = struct.unpack_from("<4sI4s", data, 0)
    if riff != b"RIFF" or kind != b"AVI " or size + 8 != len(data):
        raise ValueError("not a RIFF 'AVI ' file of the right length")
    top = {}
    for fourcc, start, length in read_chunks(data, 12, len(data)):
        name = data[start:start + 4] if fourcc == b"LIST" else fourcc
        top[name] = (start, length)
    hdrl_start, hdrl_size = top[b"hdrl"]
    hdrl = read_chunks(data, hdrl_start + 4, hdrl_start + hdrl_size)
    avih = struct.unpack_from("<14I", data, hdrl[0][1])
    strl_start, strl_size = hdrl[1][1], hdrl[1][2]
    strh, strf = read_chunks(data, strl_start + 4, strl_start + strl_size)
    if data[strh[1]:strh[1] + 4] != b"vids" or avih[6] != 1:
        raise ValueError("expected exactly one video stream")
    _, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, strf[1])
    if (bits, compression) != (8, 1) or (width, height) != clip_size(scale):
        raise ValueError("stream format is not %dx%d RLE8" % clip_size(scale))
    palette = data[strf[1] + 40:strf[1] + 40 + 1024]
    movi_start, _ = top[b"movi"]
    index_start, index_size = top[b"idx1"]
    frames = []
    for n in range(index_size // 16):
        tag, flags, offset, length = struct.unpack_from("<4sIII", data, index_start + 16 * n)
        chunk = movi_start + offset
        if data[chunk:chunk + 4] != tag or struct.unpack_from("<I", data, chunk + 4)[0] != length:
            raise ValueError("index entry %d does not point at its chunk" % n)
        frames.append(rle8_decode(data[chunk + 8:chunk + 8 + length], width, height))
    if len(frames) != CLIP_FRAMES or avih[4] != CLIP_FRAMES or avih[0] != 1000000 // CLIP_FPS:
        raise ValueError("expected %d frames at %d per second" % (CLIP_FRAMES, CLIP_FPS))
    for n, rows in enumerate(frames):
        if rows != list(reversed(clip_frame(n, scale).pixels)):
            raise ValueError("frame %d does not decode to the picture drawn" % n)
        top_left = rows[-1][0]
        if palette[4 * top_left:4 * top_left + 3] != bytes((192, 192, 192)):
            raise ValueError("top-left pixel of frame %d is not the silver background" % n)
    print("clip: %d frames of %dx%d, frame 0 has %d pixels" %
          (len(frames), width, height, sum(len(r) for r in frames[0])))


def check(files):
    faults = 0
    for name, data in sorted(files.items()):
        path = os.path.join(ROOT, name)
        if not os.path.exists(path):
            print("missing:", name)
            faults += 1
            continue
        with open(path, "rb") as f:
            if f.read() != data:
                print("differs:", name)
                faults += 1
    for scale in PICTURE_SCALES:
        try:
            with open(os.path.join(ROOT, scaled_name(CLIP_NAME, scale)), "rb") as f:
                check_clip(f.read(), scale)
        except (OSError, ValueError, KeyError, IndexError, struct.error) as error:
            print("clip at %gx:" % scale, error)
            faults += 1
    for name in sorted(n for n in files if n.endswith(".jpg")):
        if len(files[name]) >= 60 * 1024:
            print("too large:", name, len(files[name]))
            faults += 1
    print("ok" if faults == 0 else "%d fault(s)" % faults)
    return faults == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare a fresh build with the files in the tree")
    args = parser.parse_args()
    files = build_all()
    if args.check:
        return 0 if check(files) else 1
    write_all(files)
    return 0


if __name__ == "__main__":
    sys.exit(main())
