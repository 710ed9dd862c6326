#!/usr/bin/env python3
"""Paints the pictures of Gull Point Light as 16-colour indexed PNGs.

Every scene is built from flat shapes and two-row dither patterns (which the picture format
stores cheaply), in a palette of 16 of the 64 EGA colours with black at index 0 and white at
index 15, so that the text drawn over the screen stays white on black. Run it from anywhere;
it writes the PNGs next to itself:  python3 paint.py
"""
import math
import os
import struct
import zlib


def ega(r, g, b):
    """An EGA colour from levels 0-3 per component."""
    return (r * 85, g * 85, b * 85)


# One palette for all scenes: index 0 black, 15 white.
PALETTE = [
    ega(0, 0, 0),  # 0 black
    ega(0, 0, 1),  # 1 night blue
    ega(0, 1, 2),  # 2 sea blue
    ega(1, 2, 3),  # 3 sky blue
    ega(0, 1, 0),  # 4 dark green
    ega(1, 2, 0),  # 5 grass green
    ega(1, 1, 1),  # 6 dark grey
    ega(2, 2, 2),  # 7 grey
    ega(1, 0, 0),  # 8 dark brown
    ega(2, 1, 0),  # 9 brown
    ega(3, 2, 1),  # 10 sand
    ega(3, 1, 0),  # 11 orange
    ega(2, 0, 0),  # 12 red
    ega(3, 3, 1),  # 13 yellow
    ega(2, 3, 3),  # 14 pale cyan
    ega(3, 3, 3),  # 15 white
]
# The tallest a scene may be: with the status line, the menu bar and nine rows of text
# (eight lines and the prompt) under it, it fills the 350 rows of the screen.
SCENE_ROWS = 350 - 14 - 14 - 9 * 14
BLACK, NIGHT, SEA, SKY, DKGREEN, GREEN, DKGREY, GREY = range(8)
KEEP = -1  # as the background of a dithered shape: the pixels already there
DKBROWN, BROWN, SAND, ORANGE, RED, YELLOW, CYAN, WHITE = range(8, 16)


class Canvas:
    """A picture of width x height pixels, drawn in coordinates whose rows run from 0 to
    design_height (by default the height itself): a scene drawn for one height fits another,
    and the dither patterns stay aligned to the picture's own rows."""

    def __init__(self, width, height, colour=BLACK, design_height=None):
        self.width, self.height = width, height
        self.scale = height / (design_height or height)
        self.pixels = [[colour] * width for _ in range(height)]

    def row(self, y):
        return int(round(y * self.scale))

    def plot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def shade(self, x, y, a, b, level):
        """Colour a, b or a 2x2 ordered mix of them: level 0-4 quarters of b."""
        order = ((0, 2), (3, 1))[y & 1][x & 1]
        self.plot(x, y, b if order < level else a)

    def rect(self, x0, y0, x1, y1, colour):
        self.pixel_rect(x0, self.row(y0), x1, self.row(y1), colour)

    def pixel_rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.pixels[y]
            for x in range(max(0, x0), min(self.width, x1)):
                row[x] = colour

    def bands(self, y0, y1, a, b):
        """A vertical gradient from a (top) to b (bottom) in five dithered steps."""
        y0, y1 = self.row(y0), self.row(y1)
        for y in range(y0, y1):
            level = min(4, (y - y0) * 5 // max(1, y1 - y0))
            for x in range(self.width):
                self.shade(x, y, a, b, level)

    def polygon(self, points, colour, a=None, level=0):
        """A filled polygon (even-odd rule); with `a`, dithered between a and colour (KEEP:
        between what is there and colour)."""
        points = [(x, y * self.scale) for x, y in points]
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(max(ys)) + 1)):
            xs = []
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for left, right in zip(xs[0::2], xs[1::2]):
                for x in range(int(left), int(right) + 1):
                    if a is None:
                        self.plot(x, y, colour)
                    elif 0 <= x < self.width:
                        below = self.pixels[y][x] if a == KEEP else a
                        self.shade(x, y, below, colour, level)

    def ellipse(self, cx, cy, rx, ry, colour):
        cy, ry = cy * self.scale, max(1, ry * self.scale)
        for y in range(int(cy - ry), int(cy + ry) + 1):
            d = 1 - ((y - cy) / ry) ** 2
            if d < 0:
                continue
            half = rx * math.sqrt(d)
            for x in range(int(cx - half), int(cx + half) + 1):
                self.plot(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        y0, y1 = y0 * self.scale, y1 * self.scale
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            self.pixel_rect(int(x), int(y), int(x) + width, int(y) + width, colour)

    def text(self, x, y, words, colour, scale):
        """Letters `scale` pixels to a dot, at any canvas height."""
        y = self.row(y)
        for ch in words:
            glyph = FONT.get(ch)
            if glyph:
                for row, bits in enumerate(glyph):
                    for col in range(5):
                        if bits & (0x10 >> col):
                            self.pixel_rect(x + col * scale, y + row * scale,
                                            x + (col + 1) * scale, y + (row + 1) * scale, colour)
            x += 6 * scale

    def save(self, name):
        raw = b"".join(b"\x00" + bytes(row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 3, 0, 0, 0))
        png += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
        png += chunk(b"IDAT", zlib.compress(raw, 9))
        png += chunk(b"IEND", b"")
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), "wb") as f:
            f.write(png)


# A 5x7 font for the title, rows top to bottom, bit 4 leftmost.
FONT = {
    "G": (14, 17, 16, 23, 17, 17, 15), "U": (17, 17, 17, 17, 17, 17, 14),
    "L": (16, 16, 16, 16, 16, 16, 31), "P": (30, 17, 17, 30, 16, 16, 16),
    "O": (14, 17, 17, 17, 17, 17, 14), "I": (14, 4, 4, 4, 4, 4, 14),
    "N": (17, 25, 21, 19, 17, 17, 17), "T": (31, 4, 4, 4, 4, 4, 4),
    "H": (17, 17, 17, 31, 17, 17, 17), "A": (14, 17, 17, 31, 17, 17, 17),
    "R": (30, 17, 17, 30, 20, 18, 17), "E": (31, 16, 16, 30, 16, 16, 31),
    "S": (15, 16, 16, 14, 1, 1, 30), "V": (17, 17, 17, 17, 17, 10, 4),
    "Y": (17, 17, 10, 4, 4, 4, 4), "K": (17, 18, 20, 24, 20, 18, 17),
    "F": (31, 16, 16, 30, 16, 16, 16), "D": (30, 17, 17, 17, 17, 17, 30),
    "C": (14, 17, 16, 16, 16, 17, 14), "W": (17, 17, 17, 21, 21, 21, 10),
    "M": (17, 27, 21, 21, 17, 17, 17), "B": (30, 17, 17, 30, 17, 17, 30),
    " ": (0,) * 7, ",": (0, 0, 0, 0, 0, 4, 8), ".": (0, 0, 0, 0, 0, 0, 4),
}


def sea(c, y0, y1, top=SEA, bottom=NIGHT, crest=CYAN, seed=1):
    c.bands(y0, y1, top, bottom)
    for i in range(int((y1 - y0) / 7)):
        y = y0 + 4 + i * 7
        for k in range(6):
            x = (seed * 97 + i * 53 + k * 131) % c.width
            c.rect(x, y, x + 18 + (k * 7) % 20, y + 1, crest)


def cloud(c, x, y, size, colour=WHITE):
    for dx, dy, r in ((0, 0, 1.0), (-0.9, 0.25, 0.7), (0.9, 0.25, 0.75), (0.4, -0.35, 0.7)):
        c.ellipse(x + dx * size, y + dy * size, r * size * 1.4, r * size * 0.6, colour)


def gull(c, x, y, span=8, colour=DKGREY):
    c.line(x - span, y - span // 3, x, y, colour)
    c.line(x, y, x + span, y - span // 3, colour)


def lighthouse(c, x, base, height, width, lit=False):
    top = base - height
    c.polygon([(x - width, base), (x + width, base), (x + width * 0.7, top), (x - width * 0.7, top)], WHITE)
    band = max(1, height // 20)
    for k in range(1, 4):  # red bands
        y = top + height * k // 4
        c.polygon([(x - width * 0.72 - 1, y - band), (x + width * 0.72 + 1, y - band),
                   (x + width * 0.7 + 1, y + band), (x - width * 0.7 - 1, y + band)], RED)
    lamp = max(4, height // 7)
    c.rect(int(x - width * 0.9), top - lamp // 3, int(x + width * 0.9), top, DKGREY)
    c.rect(int(x - width * 0.5), top - lamp, int(x + width * 0.5), top - lamp // 3,
           YELLOW if lit else DKGREY)
    c.polygon([(x - width * 0.6, top - lamp), (x + width * 0.6, top - lamp),
               (x, top - lamp * 5 // 3)], RED)


def title(name="title.png", rows=350, size=5, text_rows=(250, 300)):
    """The title: full-screen at the start, and as a scene's height for the TITLE command."""
    c = Canvas(640, rows, design_height=350)
    c.bands(0, 120, NIGHT, SEA)
    c.bands(120, 230, SEA, ORANGE)
    sea(c, 230, 350, SEA, NIGHT, CYAN, 3)
    c.polygon([(380, 232), (470, 180), (600, 170), (640, 190), (640, 232)], DKGREY)
    c.polygon([(400, 232), (480, 196), (640, 200), (640, 232)], BLACK)
    lighthouse(c, 540, 182, 120, 22, lit=True)
    c.polygon([(536, 58), (0, 10), (0, 100)], YELLOW, KEEP, 1)  # the beam
    c.polygon([(536, 58), (0, 35), (0, 75)], YELLOW, KEEP, 2)
    c.text(320 - 48 * size, text_rows[0], "GULL POINT LIGHT", WHITE, size)
    c.text(122, text_rows[1], "AN ILLUSTRATED ADVENTURE FOR RUVO", YELLOW, 2)
    c.save(name)


def banner():
    title("banner.png", SCENE_ROWS, 4, (236, 312))


def beach():
    c = Canvas(640, SCENE_ROWS, design_height=266)
    c.bands(0, 110, SKY, CYAN)
    sea(c, 110, 180, SEA, SEA, CYAN, 1)
    c.polygon([(420, 112), (470, 50), (640, 40), (640, 112)], DKGREY)
    c.polygon([(470, 52), (640, 42), (640, 60), (480, 70)], GREEN)
    lighthouse(c, 560, 58, 40, 9)
    cloud(c, 120, 40, 22)
    cloud(c, 300, 24, 16, CYAN)
    gull(c, 240, 70)
    gull(c, 270, 60, 6)
    c.polygon([(0, 170), (640, 150), (640, 266), (0, 266)], SAND)
    c.polygon([(0, 180), (640, 158), (640, 168), (0, 192)], CYAN, SAND, 2)
    c.ellipse(200, 236, 14, 7, RED)
    c.ellipse(200, 236, 7, 3, WHITE)
    c.ellipse(500, 220, 40, 8, DKGREEN)
    c.save("beach.png")


def jetty():
    c = Canvas(640, SCENE_ROWS, design_height=200)
    c.bands(0, 70, SKY, CYAN)
    cloud(c, 420, 26, 18)
    gull(c, 120, 40, 7)
    sea(c, 70, 200, SEA, NIGHT, CYAN, 2)
    c.polygon([(0, 130), (640, 110), (640, 126), (0, 150)], BROWN)
    for x in range(0, 640, 24):
        c.line(x, 150 - x * 20 // 640, x, 200, DKBROWN, 3)
    c.rect(560, 40, 568, 118, DKBROWN)
    c.rect(548, 44, 568, 48, DKBROWN)
    c.ellipse(552, 58, 7, 9, YELLOW)
    c.polygon([(160, 166), (300, 166), (280, 190), (180, 190)], RED)
    c.rect(170, 166, 290, 170, WHITE)
    c.save("jetty.png")


def path():
    c = Canvas(640, SCENE_ROWS, design_height=266)
    c.bands(0, 90, SKY, CYAN)
    cloud(c, 500, 22, 16)
    cloud(c, 110, 30, 12, CYAN)
    c.polygon([(0, 90), (640, 60), (640, 266), (0, 266)], GREEN)
    c.polygon([(0, 120), (640, 80), (640, 266), (0, 266)], GREEN, DKGREEN, 1)
    c.polygon([(300, 266), (340, 266), (420, 200), (260, 150), (320, 90), (300, 88),
               (230, 150), (380, 200)], SAND)
    lighthouse(c, 320, 86, 60, 12)
    c.polygon([(40, 170), (150, 170), (150, 120), (95, 90), (40, 120)], BROWN)
    c.polygon([(30, 122), (95, 84), (160, 122)], DKBROWN)
    c.rect(85, 140, 105, 170, DKBROWN)
    c.polygon([(500, 230), (620, 230), (600, 150), (520, 150)], DKGREY)
    c.ellipse(560, 200, 32, 36, BLACK)
    c.save("path.png")


def hut():
    c = Canvas(480, 150)
    c.rect(0, 0, 480, 150, DKBROWN)
    c.bands(110, 150, BROWN, DKBROWN)
    for x in range(0, 480, 40):
        c.rect(x, 0, x + 3, 110, BROWN)
    c.rect(300, 20, 380, 70, SKY)
    c.rect(338, 20, 342, 70, DKBROWN)
    c.rect(300, 43, 380, 47, DKBROWN)
    c.rect(290, 80, 420, 130, BROWN)
    c.rect(290, 95, 420, 100, DKGREY)
    c.rect(345, 100, 365, 112, YELLOW)
    for k in range(5):
        c.line(40 + k * 30, 0, 60 + k * 20, 90, GREY)
    c.save("hut.png")


def cave():
    c = Canvas(640, 96)
    c.rect(0, 0, 640, 96, BLACK)
    c.polygon([(0, 0), (640, 0), (640, 30), (400, 20), (200, 36), (0, 24)], DKGREY)
    c.polygon([(0, 96), (0, 70), (180, 60), (420, 72), (640, 64), (640, 96)], DKGREY)
    c.ellipse(300, 82, 90, 8, NIGHT)
    c.ellipse(40, 48, 24, 30, SKY)
    c.rect(480, 50, 560, 56, GREY)
    c.rect(510, 44, 520, 50, SEA)
    c.rect(590, 56, 604, 70, ORANGE)
    c.save("cave.png")


def dark_cave():
    """The cave without a light: only the daylight of its mouth."""
    c = Canvas(640, 96)
    c.ellipse(40, 48, 24, 30, SKY)
    c.polygon([(0, 70), (60, 64), (90, 70), (90, 96), (0, 96)], DKGREY, BLACK, 1)
    c.save("cave-dark.png")


def doorway():
    c = Canvas(640, SCENE_ROWS, design_height=266)
    c.bands(0, 266, SKY, CYAN)
    c.polygon([(200, 266), (440, 266), (410, 0), (230, 0)], WHITE)
    c.polygon([(200, 266), (250, 266), (245, 0), (230, 0)], GREY, WHITE, 2)
    c.rect(280, 150, 360, 266, SEA)
    c.ellipse(320, 150, 40, 24, SEA)
    c.rect(345, 205, 352, 212, YELLOW)
    c.polygon([(0, 240), (200, 236), (200, 266), (0, 266)], GREEN)
    c.polygon([(440, 236), (640, 240), (640, 266), (440, 266)], GREEN)
    c.rect(520, 200, 640, 240, GREY)
    c.rect(560, 204, 600, 240, DKBROWN)
    c.save("doorway.png")


def garden():
    c = Canvas(640, 180)
    c.bands(0, 60, SKY, CYAN)
    c.rect(0, 60, 640, 180, GREEN)
    c.rect(0, 50, 640, 70, GREY)
    for x in range(0, 640, 32):
        c.rect(x, 50, x + 2, 70, DKGREY)
    for k in range(14):
        x = 40 + k * 43
        c.ellipse(x, 110, 14, 10, DKGREEN)
    for k in range(40):
        x = 60 + (k * 137) % 520
        y = 140 + (k * 29) % 30
        c.line(x, y, x, y + 12, DKGREEN)
        c.ellipse(x, y, 5, 4, RED if k % 2 else YELLOW)
    c.save("garden.png")


def hall():
    c = Canvas(640, SCENE_ROWS, design_height=220)
    c.rect(0, 0, 640, 220, GREY)
    c.bands(160, 220, DKGREY, BLACK)
    for k in range(9):
        y = 200 - k * 22
        c.rect(420 + k * 12, y, 520 + k * 12, y + 6, DKGREY)
    c.line(420, 206, 530, 0, BLACK, 3)
    c.rect(100, 140, 260, 150, BROWN)
    c.rect(110, 150, 120, 200, BROWN)
    c.rect(240, 150, 250, 200, BROWN)
    c.rect(150, 132, 200, 140, DKBROWN)
    c.ellipse(80, 60, 24, 24, BROWN)
    c.ellipse(80, 60, 18, 18, WHITE)
    c.line(80, 60, 94, 48, BLACK, 2)
    c.save("hall.png")


def lamproom():
    c = Canvas(320, SCENE_ROWS, design_height=266)
    c.bands(0, 266, NIGHT, SEA)
    for x in range(0, 320, 64):
        c.rect(x, 0, x + 4, 266, DKGREY)
    c.rect(130, 180, 190, 266, BROWN)
    c.polygon([(100, 180), (220, 180), (200, 60), (120, 60)], CYAN, SKY, 2)
    for y in range(70, 180, 14):
        c.rect(110, y, 210, y + 3, WHITE)
    c.ellipse(160, 120, 22, 30, YELLOW)
    c.ellipse(270, 40, 3, 3, YELLOW)
    c.save("lamproom.png")


def ship():
    c = Canvas(640, 140)
    c.bands(0, 70, NIGHT, NIGHT)
    sea(c, 70, 140, NIGHT, BLACK, SEA, 4)
    c.polygon([(600, 20), (0, 0), (0, 40)], YELLOW, KEEP, 1)
    c.polygon([(200, 76), (330, 76), (312, 92), (214, 92)], DKGREY)
    c.rect(250, 50, 256, 76, GREY)
    c.rect(280, 58, 286, 76, GREY)
    c.ellipse(253, 48, 3, 3, YELLOW)
    c.ellipse(230, 84, 2, 2, YELLOW)
    c.save("ship.png")


for paint in (title, banner, beach, jetty, path, hut, cave, dark_cave, doorway, garden, hall,
              lamproom, ship):
    paint()
