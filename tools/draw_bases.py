#!/usr/bin/env python3
"""Draw the tube-base pictures of the sample library.

One PNG per base type of the catalog vocabulary, written to
data/library/base/<base type in lower case>.png (or to the directory given
as the only argument). Each picture shows the base seen from below, the pin
side: every pin at its angular position on the pin circle, its number beside
it, the feature that fixes the orientation (gap, key, spigot, pip or thick
heater pins) and a caption.

Only the standard library is used, so any maintainer can rerun it:
    python3 tools/draw_bases.py [OUTPUT_DIR]

Angles in this file are measured clockwise, as seen from below, starting at
the bottom of the picture (6 o'clock), where every base has its orientation
mark. Pin numbers therefore grow clockwise around the picture, as in the
usual bottom-view base diagrams.
"""

import math
import os
import struct
import sys
import zlib

WIDTH = 400
HEIGHT = 440
SUPERSAMPLE = 2  # drawn at twice the size and averaged down for smooth edges

CENTRE_X = 200.0
CENTRE_Y = 185.0
OUTLINE_RADIUS = 160.0
PIN_CIRCLE_RADIUS = 105.0
NUMBER_RADIUS = 136.0

INK = 0
GUIDE = 170  # the faint pin circle behind the pins
FILL = 225  # light fill of the spigots
WHITE = 255

# A 5x7 bitmap font: just the upper-case letters, digits and signs the
# captions and labels use.
FONT = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    "(": ["   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "],
    ")": [" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "],
    "=": ["     ", "     ", "#####", "     ", "#####", "     ", "     "],
    ":": ["     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", "     "],
    " ": ["     "] * 7,
}
GLYPH_WIDTH = 5
GLYPH_HEIGHT = 7
GLYPH_ADVANCE = 6  # one blank column between letters


class Canvas:
    """A grey-scale picture, drawn in output-pixel coordinates at SUPERSAMPLE x."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.w = width * SUPERSAMPLE
        self.h = height * SUPERSAMPLE
        self.pixels = bytearray([WHITE]) * (self.w * self.h)

    def _span(self, low, high, limit):
        first = max(0, int(math.floor(low * SUPERSAMPLE)))
        last = min(limit - 1, int(math.ceil(high * SUPERSAMPLE)))
        return first, last

    def disc(self, cx, cy, radius, value=INK):
        self.annulus(cx, cy, 0.0, radius, value)

    def ring(self, cx, cy, radius, thickness, value=INK):
        half = thickness / 2.0
        self.annulus(cx, cy, radius - half, radius + half, value)

    def annulus(self, cx, cy, inner, outer, value):
        """Fill every sample whose centre lies between the two radii."""
        s = SUPERSAMPLE
        x0, x1 = self._span(cx - outer, cx + outer, self.w)
        y0, y1 = self._span(cy - outer, cy + outer, self.h)
        inner2 = (inner * s) ** 2 if inner > 0 else -1.0
        outer2 = (outer * s) ** 2
        scx, scy = cx * s, cy * s
        for y in range(y0, y1 + 1):
            dy2 = (y + 0.5 - scy) ** 2
            row = y * self.w
            for x in range(x0, x1 + 1):
                d2 = (x + 0.5 - scx) ** 2 + dy2
                if inner2 < d2 <= outer2:
                    self.pixels[row + x] = value

    def dashed_ring(self, cx, cy, radius, thickness, dashes, value):
        """A circle drawn as `dashes` equal dashes with equal spaces between."""
        s = SUPERSAMPLE
        half = thickness / 2.0
        inner2 = ((radius - half) * s) ** 2
        outer2 = ((radius + half) * s) ** 2
        outer = radius + half
        x0, x1 = self._span(cx - outer, cx + outer, self.w)
        y0, y1 = self._span(cy - outer, cy + outer, self.h)
        scx, scy = cx * s, cy * s
        for y in range(y0, y1 + 1):
            dy = y + 0.5 - scy
            row = y * self.w
            for x in range(x0, x1 + 1):
                dx = x + 0.5 - scx
                d2 = dx * dx + dy * dy
                if inner2 < d2 <= outer2:
                    turn = (math.atan2(dy, dx) / (2 * math.pi)) % 1.0
                    if int(turn * dashes * 2) % 2 == 0:
                        self.pixels[row + x] = value

    def rect(self, left, top, right, bottom, value=INK):
        x0, x1 = self._span(left, right, self.w)
        y0, y1 = self._span(top, bottom, self.h)
        for y in range(y0, y1):
            row = y * self.w
            self.pixels[row + x0 : row + x1] = bytes([value]) * (x1 - x0)

    def text(self, cx, cy, string, scale, value=INK):
        """Write `string` centred on (cx, cy) in the bitmap font."""
        width = (len(string) * GLYPH_ADVANCE - 1) * scale
        height = GLYPH_HEIGHT * scale
        left = cx - width / 2.0
        top = cy - height / 2.0
        for i, char in enumerate(string):
            glyph = FONT[char]
            gx = left + i * GLYPH_ADVANCE * scale
            for row, bits in enumerate(glyph):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.rect(
                            gx + col * scale,
                            top + row * scale,
                            gx + (col + 1) * scale,
                            top + (row + 1) * scale,
                            value,
                        )

    def downsampled_rows(self):
        """Average each SUPERSAMPLE x SUPERSAMPLE block into one output pixel."""
        s = SUPERSAMPLE
        count = s * s
        rows = []
        for y in range(self.height):
            out = bytearray(self.width)
            lines = [self.pixels[(y * s + k) * self.w : (y * s + k + 1) * self.w] for k in range(s)]
            for x in range(self.width):
                total = 0
                for line in lines:
                    total += sum(line[x * s : x * s + s])
                out[x] = (total + count // 2) // count
            rows.append(bytes(out))
        return rows


def write_png(path, width, height, rows):
    """Write an 8-bit grey-scale PNG; every row uses filter type 0."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def polar(radius, angle_degrees):
    """Point at `radius` from the centre, `angle_degrees` clockwise from the bottom."""
    a = math.radians(angle_degrees)
    return CENTRE_X - radius * math.sin(a), CENTRE_Y + radius * math.cos(a)


def evenly_spaced(pins, positions, first_position):
    """Angles of `pins` pins on a circle of `positions` equal steps, pin 1 at `first_position`."""
    step = 360.0 / positions
    return [(first_position + i) * step for i in range(pins)]


def half_step_from_mark(pins):
    """Angles of `pins` equally spaced pins set symmetrically about the mark at the bottom."""
    step = 360.0 / pins
    return [(i + 0.5) * step for i in range(pins)]


# Each base: caption, pin angles, pin radius (or a list, one per pin), and
# the orientation feature to draw. Pin 1 is the first angle.
BASES = {
    "B7G": {
        "caption": "B7G",
        "angles": evenly_spaced(7, 8, 1),
        "pin": 10.0,
        "mark": "gap",
    },
    "B9A": {
        "caption": "B9A (NOVAL)",
        "angles": evenly_spaced(9, 10, 1),
        "pin": 9.0,
        "mark": "gap",
    },
    "Octal": {
        "caption": "OCTAL",
        "angles": half_step_from_mark(8),
        "pin": 13.0,
        "mark": "octal spigot",
    },
    "Loctal": {
        "caption": "LOCTAL (B8G)",
        "angles": half_step_from_mark(8),
        "pin": 8.0,
        "mark": "loctal spigot",
    },
    "Rimlock": {
        "caption": "RIMLOCK (B8A)",
        "angles": half_step_from_mark(8),
        "pin": 9.0,
        "mark": "rim pip",
    },
    "Magnoval": {
        "caption": "MAGNOVAL (B9D)",
        "angles": evenly_spaced(9, 10, 1),
        "pin": 12.0,
        "mark": "gap",
    },
    # The US bases have no key: the two thicker heater pins, the first and
    # the last, sit either side of the bottom.
    "UX4": {"caption": "UX4", "angles": half_step_from_mark(4), "heater": True, "mark": "heater"},
    "UX5": {"caption": "UX5", "angles": half_step_from_mark(5), "heater": True, "mark": "heater"},
    "UX6": {"caption": "UX6", "angles": half_step_from_mark(6), "heater": True, "mark": "heater"},
    "UX7": {"caption": "UX7", "angles": half_step_from_mark(7), "heater": True, "mark": "heater"},
}

THIN_PIN = 11.0
THICK_PIN = 16.0


def pin_radii(base):
    count = len(base["angles"])
    if base.get("heater"):
        return [THICK_PIN if n in (0, count - 1) else THIN_PIN for n in range(count)]
    return [base["pin"]] * count


def draw_outline(canvas):
    canvas.ring(CENTRE_X, CENTRE_Y, OUTLINE_RADIUS, 4.0)


def draw_mark(canvas, mark):
    bottom_y = CENTRE_Y + PIN_CIRCLE_RADIUS
    if mark == "gap":
        # Inside the pin circle, so the label sits in the empty position.
        canvas.text(CENTRE_X, bottom_y - 22.0, "GAP", 2)
    elif mark == "octal spigot":
        spigot = 40.0
        canvas.disc(CENTRE_X, CENTRE_Y, spigot, FILL)
        canvas.ring(CENTRE_X, CENTRE_Y, spigot, 4.0)
        # The key is a ridge on the spigot, pointing at the gap between the
        # last pin and pin 1.
        canvas.rect(CENTRE_X - 7, CENTRE_Y + spigot - 2, CENTRE_X + 7, CENTRE_Y + spigot + 14)
        canvas.text(CENTRE_X, CENTRE_Y + spigot + 30, "KEY", 2)
    elif mark == "loctal spigot":
        spigot = 48.0
        canvas.disc(CENTRE_X, CENTRE_Y, spigot, FILL)
        canvas.ring(CENTRE_X, CENTRE_Y, spigot, 4.0)
        # The locking groove near the tip of the metal spigot.
        canvas.ring(CENTRE_X, CENTRE_Y, spigot - 14.0, 3.0)
        canvas.rect(CENTRE_X - 6, CENTRE_Y + spigot - 2, CENTRE_X + 6, CENTRE_Y + spigot + 12)
        canvas.text(CENTRE_X, CENTRE_Y + spigot + 26, "KEY", 2)
    elif mark == "rim pip":
        # A small boss on the rim of the glass, outside the pin circle.
        canvas.disc(CENTRE_X, CENTRE_Y + OUTLINE_RADIUS, 9.0)
        canvas.text(CENTRE_X, CENTRE_Y + OUTLINE_RADIUS - 22.0, "PIP", 2)
    elif mark == "heater":
        canvas.text(CENTRE_X, bottom_y + 8.0, "H", 3)


def draw_base(name):
    base = BASES[name]
    canvas = Canvas(WIDTH, HEIGHT)
    draw_outline(canvas)
    canvas.dashed_ring(CENTRE_X, CENTRE_Y, PIN_CIRCLE_RADIUS, 2.0, 36, GUIDE)
    draw_mark(canvas, base["mark"])
    for number, (angle, radius) in enumerate(zip(base["angles"], pin_radii(base)), start=1):
        px, py = polar(PIN_CIRCLE_RADIUS, angle)
        canvas.disc(px, py, radius)
        nx, ny = polar(NUMBER_RADIUS + (radius - 10.0), angle)
        canvas.text(nx, ny, str(number), 3)
    canvas.text(CENTRE_X, 381, base["caption"], 3)
    canvas.text(CENTRE_X, 407, "SEEN FROM BELOW", 2)
    if base.get("heater"):
        canvas.text(CENTRE_X, 427, "H = THICK HEATER PINS", 2)
    return canvas


def main(argv):
    if len(argv) > 2:
        sys.stderr.write("usage: draw_bases.py [OUTPUT_DIR]\n")
        return 2
    if len(argv) == 2:
        out_dir = argv[1]
    else:
        here = os.path.dirname(os.path.abspath(__file__))
        out_dir = os.path.join(here, "..", "data", "library", "base")
    os.makedirs(out_dir, exist_ok=True)
    for name in BASES:
        canvas = draw_base(name)
        path = os.path.normpath(os.path.join(out_dir, name.lower() + ".png"))
        write_png(path, canvas.width, canvas.height, canvas.downsampled_rows())
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
