#!/usr/bin/env python3
"""Draws the program's two pictures into resources/:

- ConvertArrow.bmp: the convert button's picture, 16 x 16, 4 bits per pixel, five palette
  entries, a hollow crimson arrow pointing right on off-white (the bottom-left colour is the
  transparent one);
- MAINICON.ico: the application icon, 32 x 32 in the standard 16 colours with a transparency
  mask, a round-bottomed laboratory flask half filled with dark-blue liquid.

Run it from anywhere; it rewrites both files. Only the standard library is used.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "resources")

ARROW_ROWS = [
    "................",
    "................",
    "........#.......",
    "........##......",
    "..#########.....",
    "..#####.####....",
    "..####..#####...",
    "..##.......###..",
    "..##.......###..",
    "..####..#####...",
    "..#####.####....",
    "..#########.....",
    "........##......",
    "........#.......",
    "................",
    "................",
]

# Palette of the button picture: white, black, crimson, off-white, light grey-beige.
ARROW_PALETTE = [(255, 255, 255), (0, 0, 0), (151, 41, 56), (235, 234, 225), (217, 214, 197)]


def bitmap_info_header(width, height, bits, colours_used, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 0, 0,
                       colours_used, colours_used)


def palette_bytes(palette):
    return b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in palette)


def pack_4bpp(rows):
    """Rows of palette indices, top first, as bottom-up 4-bit rows padded to 4 bytes."""
    out = b""
    for row in reversed(rows):
        data = bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))
        out += data + b"\0" * (-len(data) % 4)
    return out


def write_arrow():
    rows = [[2 if c == "#" else 3 for c in line] for line in ARROW_ROWS]
    pixels = pack_4bpp(rows)
    palette = palette_bytes(ARROW_PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(os.path.join(RESOURCES, "ConvertArrow.bmp"), "wb") as f:
        f.write(header + bitmap_info_header(16, 16, 4, len(ARROW_PALETTE), len(pixels)) +
                palette + pixels)


# The standard 16-colour palette.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, NAVY, SILVER, GREY, BLUE, CYAN, WHITE = 0, 4, 7, 8, 12, 14, 15
CLEAR = None

FLASK_CENTRE = (15.5, 20.5)
FLASK_RADIUS = 10.5
NECK = (12, 19)          # columns of the neck's outline
NECK_TOP = 2
LIQUID_TOP = 20
HIGHLIGHTS = {(9, 23): CYAN, (10, 22): CYAN, (10, 24): BLUE, (11, 23): BLUE, (9, 24): BLUE,
              (19, 25): CYAN, (20, 26): BLUE, (15, 27): BLUE, (14, 22): CYAN, (22, 23): BLUE}


def flask_pixel(x, y):
    cx, cy = FLASK_CENTRE
    d = math.hypot(x - cx, y - cy)
    in_neck = NECK[0] <= x <= NECK[1] and NECK_TOP <= y <= 12
    if y == NECK_TOP and NECK[0] - 1 <= x <= NECK[1] + 1:
        return BLACK                                  # the lip
    if in_neck and x in NECK and d > FLASK_RADIUS - 1.6:
        return BLACK                                  # neck walls
    if in_neck and NECK[0] < x < NECK[1] and d > FLASK_RADIUS - 1:
        return SILVER if x == NECK[0] + 1 else WHITE  # inside the neck
    if FLASK_RADIUS - 1 < d <= FLASK_RADIUS and not (NECK[0] < x < NECK[1] and y < cy):
        return BLACK                                  # the bulb's outline
    if FLASK_RADIUS - 2 < d <= FLASK_RADIUS - 1:
        return GREY if y < LIQUID_TOP else NAVY       # inner edge of the glass
    if d <= FLASK_RADIUS - 2:
        if y < LIQUID_TOP:
            return SILVER if (x, y) in {(10, 15), (10, 16), (11, 14)} else WHITE
        if y == LIQUID_TOP:
            return BLUE
        return HIGHLIGHTS.get((x, y), NAVY)
    return CLEAR


def write_icon():
    size = 32
    grid = [[flask_pixel(x, y) for x in range(size)] for y in range(size)]
    for row in grid:
        print("".join("." if p is None else "0123456789abcdef"[p] for p in row))
    colours = pack_4bpp([[0 if p is None else p for p in row] for row in grid])
    mask = b""
    for row in reversed(grid):
        bits = 0
        for x, p in enumerate(row):
            if p is None:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    image = (bitmap_info_header(size, size * 2, 4, 0, len(colours) + len(mask)) +
             palette_bytes(VGA) + colours + mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    with open(os.path.join(RESOURCES, "MAINICON.ico"), "wb") as f:
        f.write(directory + entry + image)


if __name__ == "__main__":
    write_arrow()
    write_icon()
