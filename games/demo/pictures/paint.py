#!/usr/bin/env python3
"""Paints the pictures of Gull Point Light as 16-colour indexed PNGs.

Every scene is built from flat shapes and two-row dither patterns (which the picture format
stores cheaply), in a palette of 16 of the 64 EGA colours with black at index 0 and white at
index 15, so that the text drawn over the screen stays white on black. Run it from anywhere;
it writes the PNGs next to itself:  python3 paint.py
"""
import math
import os
import random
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
    ega(1, 2, 2),  # 3 storm green-grey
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
    ega(2, 2, 3),  # 14 rain grey
    ega(3, 3, 3),  # 15 white
]
# The tallest a scene may be: with the status line, the menu bar and nine rows of text
# (eight lines and the prompt) under it, it fills the 350 rows of the screen.
SCENE_ROWS = 350 - 14 - 14 - 9 * 14
BLACK, NIGHT, SEA, STORM, DKGREEN, GREEN, DKGREY, GREY = range(8)
KEEP = -1  # as the background of a dithered shape: the pixels already there
DKBROWN, BROWN, SAND, ORANGE, RED, YELLOW, RAIN, WHITE = range(8, 16)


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

    def boxes(self, table):
        """Rectangles from a table of (x0, y0, x1, y1, colour), drawn in order."""
        for x0, y0, x1, y1, colour in table:
            self.rect(x0, y0, x1, y1, colour)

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
                    self.fill(x, y, colour, a, level)

    def fill(self, x, y, colour, a, level):
        """Colour, or with `a` a mix of a and colour (KEEP: of what is there and colour)."""
        if a is None:
            self.plot(x, y, colour)
        elif 0 <= x < self.width and 0 <= y < self.height:
            below = self.pixels[y][x] if a == KEEP else a
            self.shade(x, y, below, colour, level)

    def ellipse(self, cx, cy, rx, ry, colour, a=None, level=0):
        cy, ry = cy * self.scale, max(1, ry * self.scale)
        for y in range(int(cy - ry), int(cy + ry) + 1):
            d = 1 - ((y - cy) / ry) ** 2
            if d < 0:
                continue
            half = rx * math.sqrt(d)
            for x in range(int(cx - half), int(cx + half) + 1):
                self.fill(x, y, colour, a, level)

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


def sea(c, y0, y1, top=STORM, bottom=DKGREY, crest=WHITE, seed=1):
    """Water from the horizon at y0 down to y1, streaked with crests."""
    c.bands(y0, y1, top, bottom)
    for i in range(int((y1 - y0) / 7)):
        y = y0 + 3 + i * 7
        for k in range(6):
            x = (seed * 97 + i * 53 + k * 131) % c.width
            c.rect(x, y, x + 10 + (k * 7 + i * 3) % 24, y + 1, crest)


def storm_sky(c, y0, y1, seed=1):
    """A low storm sky: grey lightening towards the horizon under banks of cloud, with
    curtains of rain hanging from them."""
    span = y1 - y0
    c.bands(y0, y1, DKGREY, GREY)
    cloud_banks(c, y0, min(span * 0.85, 60), seed)
    for k in range(5):  # curtains of rain, slanting before the wind
        x = (seed * 89 + k * 157) % c.width
        w = 24 + (seed + k) % 3 * 18
        top = y0 + span * 0.5
        c.polygon([(x, top), (x + w, top), (x + w - span * 0.35, y1), (x - span * 0.35, y1)],
                  RAIN, KEEP, 1)


def cloud_banks(c, y0, depth, seed=1):
    """Banks of cloud with ragged undersides, reaching `depth` below y0: darkest overhead,
    torn lighter towards the horizon."""
    for k, (colour, a, reach) in enumerate(((GREY, DKGREY, 1.0), (DKGREY, None, 0.73),
                                            (BLACK, DKGREY, 0.5), (BLACK, None, 0.26))):
        edge = []
        for i in range(49):
            x = i * c.width / 48
            wave = (math.sin(i * 0.9 + seed * 2.3 + k) + 0.6 * math.sin(i * 2.3 + k * 1.3)
                    + 0.5 * math.sin(i * 4.1 + seed))
            edge.append((x, y0 + depth * reach + 3 * wave))
        points = [(0, y0)] + edge + [(c.width, y0)]
        if a is None:
            c.polygon(points, colour)
        else:
            c.polygon(points, colour, KEEP, 2)


def rain(c, x0, y0, x1, y1, seed=1, colour=RAIN, spacing=30):
    """Streaks of rain over a scene, each a short slant, about `spacing` pixels apart."""
    scatter = random.Random(seed)
    for _ in range(int((x1 - x0) * (y1 - y0) / spacing ** 2)):
        x = x0 + int(scatter.random() * (x1 - x0))
        y = y0 + int(scatter.random() * (y1 - y0))
        c.line(x, y, x - 3, y + 9, colour)


def gull(c, x, y, span=8, colour=WHITE):
    c.line(x - span, y - span // 3, x, y, colour)
    c.line(x, y, x + span, y - span // 3, colour)


def lighthouse(c, x, base, height, width, lit=False):
    """A white tower, shaded on its lee side, with a gallery and the lantern room on top: dark,
    or lit."""
    top = base - height
    c.polygon([(x - width, base), (x + width, base), (x + width * 0.7, top),
               (x - width * 0.7, top)], WHITE)
    c.polygon([(x + width * 0.35, base), (x + width, base), (x + width * 0.7, top),
               (x + width * 0.25, top)], GREY, WHITE, 2)
    lamp = max(4, height // 7)
    c.rect(int(x - width * 0.95), top - lamp // 4, int(x + width * 0.95), top + 1, BLACK)
    c.rect(int(x - width * 0.5), top - lamp, int(x + width * 0.5), top - lamp // 4,
           YELLOW if lit else DKGREY)
    for k in (-1, 0, 1):  # the glazing bars
        c.rect(int(x + k * width * 0.3), top - lamp, int(x + k * width * 0.3) + 1, top, BLACK)
    c.polygon([(x - width * 0.62, top - lamp), (x + width * 0.62, top - lamp),
               (x, top - lamp * 5 // 3)], BLACK)


def title(name, rows=350, size=5, text_rows=(250, 300)):
    """The title: full-screen at the start, and as a scene's height for the TITLE command."""
    c = Canvas(640, rows, design_height=350)
    c.bands(0, 120, NIGHT, DKGREY)
    c.bands(120, 230, DKGREY, ORANGE)
    cloud_banks(c, 0, 96, 7)
    sea(c, 230, 350, SEA, NIGHT, RAIN, 3)
    c.polygon([(380, 232), (470, 180), (600, 170), (640, 190), (640, 232)], DKGREY)
    c.polygon([(400, 232), (480, 196), (640, 200), (640, 232)], BLACK)
    lighthouse(c, 540, 182, 120, 22, lit=True)
    c.polygon([(536, 58), (0, 10), (0, 100)], YELLOW, KEEP, 1)  # the beam
    c.polygon([(536, 58), (0, 35), (0, 75)], YELLOW, KEEP, 2)
    c.text(320 - 48 * size, text_rows[0], "GULL POINT LIGHT", WHITE, size)
    c.text(122, text_rows[1], "AN ILLUSTRATED ADVENTURE FOR RUVO", YELLOW, 2)
    c.save(name)


def cliff(c, points, crevices):
    """Black rock crusted with lichen, split by crevices."""
    c.polygon(points, BLACK)
    c.polygon(points, DKGREY, KEEP, 1)
    for x0, y0, x1, y1 in crevices:
        c.line(x0, y0, x1, y1, BLACK, 2)


def beach(name, shell=True):
    """Sand below the point: the dark lighthouse on its cliff, the path climbing north, the
    jetty to the east, waves sliding up the shore and the pink shell in the sand while it lies
    there."""
    c = Canvas(640, SCENE_ROWS, design_height=266)
    storm_sky(c, 0, 112, 1)
    sea(c, 110, 180, STORM, DKGREY, WHITE, 1)
    cliff(c, [(0, 40), (120, 34), (250, 44), (330, 70), (380, 120), (440, 160), (0, 160)],
          [(60, 60, 80, 140), (170, 56, 150, 120), (240, 60, 270, 130)])
    c.polygon([(0, 40), (120, 34), (250, 44), (300, 58), (200, 54), (100, 46), (0, 50)],
              GREEN, KEEP, 2)  # salt grass on the top
    for (x0, y0), (x1, y1) in zip(((210, 160), (300, 128), (200, 96), (280, 62)),
                                  ((300, 128), (200, 96), (280, 62), (250, 46))):
        c.line(x0, y0, x1, y1, SAND, 2)  # the path, zigzagging up the cliff
    lighthouse(c, 160, 44, 28, 7)
    gull(c, 470, 70, 7)
    gull(c, 500, 62, 5)
    for x in range(520, 640, 16):  # the jetty's piles and planks, running out to the east
        c.line(x, 146 - (x - 520) // 8, x, 172 - (x - 520) // 10, BLACK, 3)
    c.polygon([(500, 150), (640, 128), (640, 136), (500, 158)], DKBROWN)
    c.polygon([(0, 170), (640, 150), (640, 266), (0, 266)], SAND)
    c.polygon([(0, 168), (640, 150), (640, 164), (0, 190)], WHITE, SAND, 2)
    c.polygon([(0, 190), (640, 164), (640, 170), (0, 198)], BROWN, SAND, 1)
    if shell:  # the pink shell, half buried
        c.ellipse(200, 234, 20, 10, WHITE)
        c.ellipse(198, 234, 15, 7, RED, WHITE, 2)
        c.ellipse(194, 234, 6, 3, WHITE)
        c.polygon([(180, 240), (222, 238), (224, 246), (178, 246)], SAND)
    for x, y in ((90, 214), (420, 200), (520, 240)):  # weed
        for k in range(4):
            c.line(x + k * 6, y, x + 18 + k * 8, y + 4 - k * 3, DKGREEN, 2)
    c.save(name)


def jetty(name, lantern):
    """The jetty from the beach's end: silver planks out to the tarred post, the rowing boat
    half full of rainwater against the piles; on the hook the keeper's lantern ("unlit" or
    "lit"), or nothing (None)."""
    c = Canvas(640, SCENE_ROWS, design_height=266)
    storm_sky(c, 0, 96, 2)
    sea(c, 94, 266, STORM, DKGREY, WHITE, 2)
    c.polygon([(0, 200), (90, 176), (90, 266), (0, 266)], SAND)  # the beach, to the west
    for x in range(100, 600, 36):  # the piles
        top = 178 - (x - 100) * 40 // 500
        c.rect(x, top, x + 6, top + 60 - (x - 100) // 16, BLACK)
    c.polygon([(80, 176), (600, 130), (600, 140), (80, 190)], GREY)  # the planks
    for x in range(90, 600, 14):
        c.line(x, 176 - (x - 80) * 46 // 520, x, 190 - (x - 80) * 50 // 520, DKGREY)
    c.polygon([(80, 190), (600, 140), (600, 144), (80, 196)], BLACK)
    c.rect(584, 40, 594, 140, BLACK)  # the tarred post and its hook
    c.rect(552, 44, 594, 49, BLACK)
    c.boxes(((560, 49, 563, 58, BLACK), (560, 56, 568, 59, BLACK), (566, 52, 569, 59, BLACK)))
    if lantern == "lit":  # its glow on the wet post and planks, under the rain
        c.ellipse(564, 76, 46, 40, YELLOW, KEEP, 1)
        c.ellipse(564, 76, 26, 22, YELLOW, KEEP, 2)
    if lantern:  # brass, its glass dark and its wick cold, or bright round a steady flame
        lit = lantern == "lit"
        c.boxes(((556, 56, 572, 58, BROWN), (552, 60, 576, 64, BROWN), (552, 64, 576, 88, BROWN),
                 (556, 64, 572, 86, YELLOW if lit else DKGREY), (550, 86, 578, 92, BROWN)))
        if lit:
            c.ellipse(564, 76, 3, 7, WHITE)
            c.ellipse(564, 78, 2, 4, RED)
        else:
            c.rect(563, 72, 565, 80, BLACK)
        c.polygon([(552, 60), (576, 60), (564, 52)], YELLOW, BROWN, 2)
        c.rect(550, 86, 578, 88, YELLOW)
    c.polygon([(200, 214), (340, 214), (320, 240), (220, 240)], DKBROWN)  # the boat
    c.polygon([(206, 214), (334, 214), (330, 220), (210, 220)], STORM, DKGREY, 2)
    c.rect(200, 212, 340, 215, BROWN)
    c.line(340, 214, 380, 196, GREY)  # its painter, tied to a pile
    rain(c, 0, 100, 640, 266, 2)
    c.save(name)


def path(name):
    """The cliff path: the lighthouse to the north, the hut to the west, the cave's cleft to
    the east, thrift in the grass."""
    c = Canvas(640, SCENE_ROWS, design_height=266)
    storm_sky(c, 0, 92, 3)
    c.polygon([(0, 90), (640, 60), (640, 266), (0, 266)], GREEN)
    c.polygon([(0, 120), (640, 80), (640, 266), (0, 266)], GREEN, DKGREEN, 1)
    for k in range(36):  # thrift
        x = (k * 173) % 620 + 10
        y = 110 + (k * 67) % 150
        c.ellipse(x, y, 3, 2, RED if k % 3 else WHITE)
    c.polygon([(300, 266), (340, 266), (420, 200), (260, 150), (320, 90), (300, 88),
               (230, 150), (380, 200)], SAND)
    lighthouse(c, 320, 86, 60, 12)
    c.polygon([(40, 170), (150, 170), (150, 120), (95, 96), (40, 120)], DKGREY)  # the hut
    for x in range(46, 150, 10):
        c.line(x, 120, x, 170, BLACK)
    c.polygon([(30, 122), (95, 90), (160, 122)], BLACK)
    c.polygon([(120, 100), (130, 100), (134, 84), (124, 82)], DKBROWN)  # its crooked chimney
    c.rect(85, 140, 105, 170, DKBROWN)
    cliff(c, [(500, 236), (640, 230), (640, 120), (540, 128), (480, 170)], [])
    c.polygon([(556, 228), (590, 228), (584, 136), (570, 134), (560, 180)], BLACK)  # the cleft
    rain(c, 0, 96, 640, 266, 3)
    c.save(name)


def hut(name, chest_open, matches=True):
    """Inside the hut: nets from the beams, the cold stove, the chest under the window, shut
    or with its lid up on the matches in their oilcloth (or on its bare boards once they are
    taken)."""
    c = Canvas(480, 150)
    c.rect(0, 0, 480, 150, DKBROWN)
    for x in range(0, 480, 30):  # the boards
        c.rect(x, 0, x + 2, 112, BLACK)
    c.bands(112, 150, BROWN, DKBROWN)
    c.rect(0, 6, 480, 14, BROWN)  # the beams
    for x in (10, 240, 460):
        c.rect(x, 14, x + 10, 112, BROWN)
    for x0, x1, y1 in ((120, 250, 100), (420, 476, 72)):  # nets, floats along their edges
        c.polygon([(x0, 14), (x1, 14), (x1 - 16, y1 - 8), (x0 + 24, y1)], GREY, KEEP, 1)
        for x in range(x0, x1, 10):
            c.line(x, 14, x + 14, y1 - 10, GREY)
            c.line(x + 14, 14, x, y1 - 10, GREY)
        floats = (x1 - x0) // 30
        for k in range(floats):
            t = (k + 0.5) / floats
            c.ellipse(x0 + 24 + (x1 - 16 - x0 - 24) * t, y1 - 8 * t, 4, 3, ORANGE)
    c.rect(300, 24, 390, 66, DKGREY)  # the window and the storm outside
    c.polygon([(300, 24), (390, 24), (390, 40), (300, 50)], BLACK, KEEP, 2)
    c.polygon([(300, 56), (390, 50), (390, 66), (300, 66)], STORM, DKGREY, 2)
    for x in range(304, 390, 9):
        c.line(x, 28, x - 3, 62, RAIN)
    c.boxes(((300, 22, 390, 24, BROWN), (300, 66, 390, 69, BROWN), (343, 24, 347, 66, BROWN),
             (300, 43, 390, 46, BROWN)))  # the window's frame
    c.boxes(((50, 74, 110, 124, BLACK), (56, 86, 104, 110, DKGREY), (62, 92, 98, 104, BLACK),
             (54, 124, 60, 132, BLACK), (100, 124, 106, 132, BLACK), (74, 14, 84, 74, BLACK),
             (46, 70, 114, 74, DKGREY)))  # the stove, its door, legs and pipe
    if chest_open:
        c.polygon([(292, 86), (418, 86), (424, 58), (298, 58)], BROWN)  # the lid, raised
        c.polygon([(298, 64), (412, 64), (412, 84), (298, 84)], DKBROWN)
        c.rect(290, 86, 420, 92, BLACK)
        c.rect(296, 88, 414, 96, DKGREEN if matches else DKBROWN)  # the oilcloth
        c.rect(290, 96, 420, 130, BROWN)
    else:
        c.rect(290, 80, 420, 130, BROWN)
        c.rect(290, 94, 420, 97, BLACK)
        c.rect(345, 97, 365, 109, DKGREY)
        c.rect(353, 100, 357, 106, BLACK)
    for x in (298, 406):  # its iron bands
        c.rect(x, 80 if not chest_open else 96, x + 6, 130, DKGREY)
    c.save(name)


def cave(name, key=True, can=True):
    """The sea cave in the lantern's light: glittering walls, black pools, the grey mouth, the
    blue key on its ledge and the oil can in its niche until they are taken."""
    c = Canvas(640, 96)
    c.rect(0, 0, 640, 96, BLACK)
    c.polygon([(0, 0), (640, 0), (640, 30), (400, 20), (200, 36), (0, 24)], DKGREY)
    c.polygon([(0, 96), (0, 70), (180, 60), (420, 72), (640, 64), (640, 96)], DKGREY)
    for k in range(30):  # the walls glitter in the lantern's light
        x = (k * 139) % 640
        y = (k * 37) % 20 + (2 if k % 2 else 66)
        c.rect(x, y, x + 2, y + 1, YELLOW if k % 3 else WHITE)
    c.ellipse(300, 82, 90, 8, NIGHT)
    c.ellipse(460, 80, 50, 5, NIGHT)
    c.ellipse(40, 48, 24, 30, GREY)  # the mouth
    c.rect(480, 50, 560, 56, GREY)  # the ledge
    c.rect(586, 52, 608, 72, BLACK)  # the niche
    if key:
        c.rect(510, 44, 520, 50, SEA)
    if can:
        c.rect(590, 56, 604, 70, ORANGE)
    c.save(name)


def dark_cave(name):
    """The cave without a light: only the grey daylight of its mouth."""
    c = Canvas(640, 96)
    c.ellipse(40, 48, 24, 30, GREY)
    c.polygon([(0, 70), (60, 64), (90, 70), (90, 96), (0, 96)], DKGREY, BLACK, 1)
    c.save(name)


def doorway(name, door_open):
    """The foot of the white tower: its blue door, shut or open on the dark hall, and the gate
    in the garden's low wall to the east."""
    c = Canvas(640, SCENE_ROWS, design_height=266)
    storm_sky(c, 0, 240, 4)
    c.polygon([(200, 266), (440, 266), (410, 0), (230, 0)], WHITE)
    c.polygon([(380, 266), (440, 266), (410, 0), (370, 0)], GREY, WHITE, 2)
    c.rect(272, 142, 368, 266, GREY)  # the frame
    c.ellipse(320, 142, 48, 28, GREY)
    if door_open:
        c.rect(280, 150, 360, 266, BLACK)
        c.ellipse(320, 150, 40, 24, BLACK)
        c.polygon([(330, 232), (360, 232), (360, 266), (320, 266)], DKGREY)  # the hall's floor
        c.polygon([(280, 140), (296, 154), (296, 266), (280, 266)], SEA)  # the door, swung in
    else:
        c.rect(280, 150, 360, 266, SEA)
        c.ellipse(320, 150, 40, 24, SEA)
        for x in (300, 320, 340):
            c.line(x, 150, x, 266, NIGHT)
        c.rect(345, 205, 352, 212, YELLOW)
        c.rect(347, 214, 350, 219, BLACK)
    c.polygon([(0, 240), (200, 236), (200, 266), (0, 266)], GREEN)
    c.polygon([(440, 236), (640, 240), (640, 266), (440, 266)], GREEN)
    c.polygon([(200, 266), (236, 254), (404, 254), (440, 266)], SAND)  # the path, south
    c.rect(460, 206, 640, 240, GREY)  # the low wall and its gate
    for y in (214, 222, 230):
        for x in range(460 + (y % 16), 640, 22):
            c.rect(x, y, x + 2, y + 8, DKGREY)
    c.rect(540, 200, 546, 240, DKBROWN)
    c.rect(590, 200, 596, 240, DKBROWN)
    for y in (208, 220, 232):
        c.rect(546, y, 590, y + 3, BROWN)
    c.line(546, 232, 590, 208, BROWN, 2)
    c.save(name)


def garden(name):
    """Behind the drystone wall: cabbages leaning from the wind and the bed of red and yellow
    flowers; the gate to the west."""
    c = Canvas(640, 180)
    storm_sky(c, 0, 64, 5)
    c.rect(0, 60, 640, 180, GREEN)
    c.rect(0, 44, 640, 72, GREY)  # the drystone wall
    for row, y in enumerate(range(46, 72, 6)):
        for x in range((row % 2) * 12, 640, 24):
            c.rect(x, y, x + 20, y + 4, DKGREY if (x // 24 + row) % 3 else GREY)
    c.rect(20, 40, 26, 72, DKBROWN)  # the gate
    c.rect(70, 40, 76, 72, DKBROWN)
    for y in (46, 56, 66):
        c.rect(26, y, 70, y + 3, BROWN)
    for k in range(12):  # cabbages, leaning away from the south-west wind
        x = 130 + k * 42
        c.ellipse(x, 104, 15, 10, DKGREEN)
        c.polygon([(x - 4, 98), (x + 22, 92), (x + 14, 104)], STORM)
        c.ellipse(x + 2, 104, 6, 4, GREEN)
    for k in range(44):
        x = 60 + (k * 137) % 560
        y = 136 + (k * 29) % 32
        c.line(x, y, x + 2, y + 12, DKGREEN)
        c.ellipse(x, y, 5, 4, RED if k % 2 else YELLOW)
    c.save(name)


def barometer(c, x, y):
    """A banjo barometer: thermometer above, the dial below with its needle at STORMY."""
    c.ellipse(x, y, 9, 9, DKBROWN)
    c.rect(x - 6, y, x + 6, y + 50, DKBROWN)
    c.ellipse(x, y + 70, 31, 31, DKBROWN)
    c.rect(x - 2, y + 4, x + 2, y + 44, WHITE)  # the thermometer
    c.rect(x - 1, y + 24, x + 1, y + 44, RED)
    c.ellipse(x, y + 70, 26, 26, WHITE)
    for k in range(9):  # the scale, from STORMY at the left to FAIR at the right
        a = math.pi * (1.15 - k * 0.16)
        c.rect(int(x + 21 * math.cos(a)), int(y + 70 - 21 * math.sin(a)),
               int(x + 21 * math.cos(a)) + 2, int(y + 70 - 21 * math.sin(a)) + 2, BLACK)
    c.text(x - 17, y + 76, "STORMY", DKGREY, 1)
    c.line(x, y + 70, x - 19, y + 74, BLACK, 2)
    c.ellipse(x, y + 70, 3, 3, BROWN)


def spiral_stair(c, x, base, top, radius, turns=2.2):
    """An iron stair winding round its newel: the steps behind it, the newel, the steps in
    front, and the rail rising in a helix above them."""
    steps = int(turns * 8)

    def at(a):
        return x + radius * math.cos(a), base - (base - top) * a / (turns * 2 * math.pi)

    def step(k):
        a = k * 2 * math.pi / 8
        sx, y = at(a)
        reach, side = sx - x, math.sin(a)
        c.polygon([(x, y - 2), (sx, y - 4 + side * 3), (sx, y + 1 + side * 3), (x, y + 3)],
                  GREY if side > 0 else DKGREY)
        c.line(x, y + 3, sx, y + 1 + side * 3, BLACK)

    behind = [k for k in range(steps) if math.sin(k * 2 * math.pi / 8) <= 0]
    for k in behind:
        step(k)
    c.rect(x - 3, top - 30, x + 3, base + 6, BLACK)
    for k in range(steps):
        if k not in behind:
            step(k)
    rail = [at(i * turns * 2 * math.pi / 96) for i in range(97)]
    for (x0, y0), (x1, y1) in zip(rail, rail[1:]):
        c.line(x0, y0 - 30, x1, y1 - 30, BLACK)
    for k in range(0, steps, 2):  # its uprights
        sx, y = at(k * 2 * math.pi / 8)
        c.line(sx, y - 30, sx, y - 2, BLACK)


def hall(name, log="table"):
    """The round hall: whitewashed walls, the table, the keeper's chair, the barometer and the
    iron stair spiralling up; the log open on the table ("table"), shut on the floor
    ("floor"), or nowhere (None)."""
    c = Canvas(640, SCENE_ROWS, design_height=266)
    c.rect(0, 0, 640, 266, WHITE)
    c.polygon([(0, 0), (90, 0), (60, 200), (0, 210)], GREY, WHITE, 2)  # the wall curving away
    c.polygon([(550, 0), (640, 0), (640, 210), (580, 200)], GREY, WHITE, 2)
    c.polygon([(0, 210), (60, 200), (580, 200), (640, 210), (640, 266), (0, 266)], GREY)
    c.polygon([(0, 240), (640, 240), (640, 266), (0, 266)], DKGREY, GREY, 2)
    spiral_stair(c, 480, 236, 40, 64)
    c.rect(120, 168, 270, 176, BROWN)  # the table
    c.rect(130, 176, 138, 232, BROWN)
    c.rect(252, 176, 260, 232, BROWN)
    if log == "table":
        c.polygon([(160, 168), (220, 168), (224, 162), (156, 162)], DKBROWN)
        c.line(190, 162, 190, 168, WHITE)
    elif log == "floor":
        c.polygon([(190, 234), (226, 234), (230, 228), (186, 228)], DKBROWN)
        c.rect(188, 234, 228, 236, WHITE)  # its pages' edge
    c.rect(300, 140, 308, 236, DKBROWN)  # the chair
    c.rect(300, 186, 346, 194, DKBROWN)
    c.rect(338, 194, 346, 236, DKBROWN)
    c.rect(300, 150, 308, 152, BROWN)
    barometer(c, 60, 40)
    c.save(name)


def lamproom(name, lit):
    """The lamp room: glass all round over a slate-grey sea, the Marguerite far out, and the
    great lamp in its lenses on the brass pedestal: dark, or blazing."""
    c = Canvas(320, SCENE_ROWS, design_height=266)
    storm_sky(c, 0, 150, 6)
    sea(c, 148, 266, STORM, DKGREY, WHITE, 6)
    c.polygon([(20, 150), (40, 150), (38, 144), (24, 144)], BLACK)  # the Marguerite
    c.rect(30, 136, 32, 144, BLACK)
    c.rect(30, 138, 32, 140, YELLOW)
    if lit:
        c.polygon([(160, 110), (0, 40), (0, 180)], YELLOW, KEEP, 1)
        c.polygon([(160, 110), (320, 60), (320, 160)], YELLOW, KEEP, 1)
    for x in range(0, 320, 64):
        c.rect(x, 0, x + 4, 266, BLACK)
    c.rect(0, 0, 320, 8, BLACK)
    c.rect(0, 200, 320, 266, DKGREY)
    c.rect(0, 196, 320, 200, BLACK)
    c.polygon([(130, 266), (190, 266), (180, 180), (140, 180)], YELLOW, BROWN, 2)  # brass
    c.polygon([(170, 266), (190, 266), (180, 180), (172, 180)], BROWN)
    c.polygon([(100, 180), (220, 180), (200, 50), (120, 50)],
              YELLOW if lit else GREY, WHITE if lit else DKGREY, 2)
    for y in range(60, 180, 12):  # the rings of the lenses
        c.rect(104, y, 216, y + 3, WHITE if lit else GREY)
    c.ellipse(160, 115, 22, 26, WHITE if lit else DKGREY)
    if lit:
        c.ellipse(160, 115, 12, 14, YELLOW)
    else:
        for x in range(146, 178, 7):  # the five wicks, cold
            c.rect(x, 122, x + 3, 132, BLACK)
    c.save(name)


def ship(name):
    """The end: the Marguerite safe past the reef in the light's beam."""
    c = Canvas(640, 140)
    c.bands(0, 70, NIGHT, DKGREY)
    sea(c, 70, 140, NIGHT, BLACK, RAIN, 4)
    c.polygon([(600, 20), (0, 0), (0, 40)], YELLOW, KEEP, 1)
    c.polygon([(200, 76), (330, 76), (312, 92), (214, 92)], DKGREY)
    c.rect(250, 50, 256, 76, GREY)
    c.rect(280, 58, 286, 76, GREY)
    c.ellipse(253, 48, 3, 3, YELLOW)
    c.ellipse(230, 84, 2, 2, YELLOW)
    rain(c, 0, 0, 640, 140, 4, spacing=50)
    c.save(name)


PICTURES = (
    (title, "title.png"), (title, "banner.png", SCENE_ROWS, 4, (236, 312)),
    (beach, "beach.png"), (beach, "beach-bare.png", False),
    (jetty, "jetty.png", "unlit"), (jetty, "jetty-bare.png", None), (jetty, "jetty-lit.png", "lit"),
    (path, "path.png"), (hut, "hut.png", False), (hut, "hut-open.png", True),
    (hut, "hut-empty.png", True, False),
    (cave, "cave.png"), (cave, "cave-can.png", False, True), (cave, "cave-key.png", True, False),
    (cave, "cave-bare.png", False, False), (dark_cave, "cave-dark.png"),
    (doorway, "doorway.png", False), (doorway, "doorway-open.png", True),
    (garden, "garden.png"), (hall, "hall.png"), (hall, "hall-floor.png", "floor"),
    (hall, "hall-bare.png", None),
    (lamproom, "lamproom.png", False), (lamproom, "lamproom-lit.png", True),
    (ship, "ship.png"),
)
for paint, name, *how in PICTURES:
    paint(name, *how)
