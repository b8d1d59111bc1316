#!/usr/bin/env python3
"""Writes the toolbar bitmap and the program icons of ryxgui from the pixel
grids below: toolbar.bmp (five 16x15 images side by side: RFind, RChange,
Compile, Run, Enter), ryx.ico (32x32) and ryxs.ico (16x16).

Every picture is a 4-bit image on the 16-colour palette below, written with
plain byte packing so that nothing beyond Python is needed. In the toolbar
images '.' is the light grey that the toolbar shows as the button face; in
the icons '.' is transparent. Run it from any directory; the files land
beside this script and are checked in, so the build needs no generator.
"""
import os
import struct

# The 16-colour palette (red, green, blue) and the letters the grids use.
PALETTE = [
    (0x00, 0x00, 0x00),  # 0 k black
    (0x80, 0x00, 0x00),  # 1 m dark red
    (0x00, 0x80, 0x00),  # 2 n dark green
    (0x80, 0x80, 0x00),  # 3 o olive
    (0x00, 0x00, 0x80),  # 4 d dark blue
    (0x80, 0x00, 0x80),  # 5 p purple
    (0x00, 0x80, 0x80),  # 6 t teal
    (0xC0, 0xC0, 0xC0),  # 7 . light grey (button face)
    (0x80, 0x80, 0x80),  # 8 G grey
    (0xFF, 0x00, 0x00),  # 9 r red
    (0x00, 0xFF, 0x00),  # 10 g green
    (0xFF, 0xFF, 0x00),  # 11 y yellow
    (0x00, 0x00, 0xFF),  # 12 b blue
    (0xFF, 0x00, 0xFF),  # 13 M magenta
    (0x00, 0xFF, 0xFF),  # 14 c cyan
    (0xFF, 0xFF, 0xFF),  # 15 w white
]
LETTERS = {
    'k': 0, 'm': 1, 'n': 2, 'o': 3, 'd': 4, 'p': 5, 't': 6, '.': 7,
    'G': 8, 'r': 9, 'g': 10, 'y': 11, 'b': 12, 'M': 13, 'c': 14, 'w': 15,
}

# --- Toolbar images, 16 by 15 ------------------------------------------------

RFIND = [
    "................",
    "...kkkk.....r...",
    "..kwwcck....rr..",
    ".kwccccck.rrrrr.",
    ".kwccccck...rr..",
    ".kcccccck...r...",
    ".kcccccck.......",
    "..kcccckk.......",
    "...kkkkkkk......",
    "........kkk.....",
    ".........kkk....",
    "..........kkk...",
    "...........kkk..",
    "............kk..",
    "................",
]

RCHANGE = [
    "................",
    ".dddd...........",
    "d....d..........",
    "d....d...r......",
    "dddddd...rr.....",
    "d....d.rrrrr....",
    "d....d...rr.....",
    "d....d...r......",
    "..........bbbbb.",
    "..........b....b",
    "..........bbbbb.",
    "..........b....b",
    "..........b....b",
    "..........bbbbb.",
    "................",
]

COMPILE = [
    "................",
    ".kkkkkkkk.......",
    ".kwwwwwwkk......",
    ".kwbbwwwkwk.....",
    ".kwbwwwwkkkk....",
    ".kwbwbbbwwwk....",
    ".kbwwwwwwwwk....",
    ".kwbwbbbbwwk....",
    ".kwbwwwwwwwk....",
    ".kwbbwwwwwwk..y.",
    ".kwwwwwwwwwk.yy.",
    ".kwwwwwwwwwkyyyy",
    ".kkkkkkkkkkk..yy",
    "..............y.",
    "................",
]

RUN = [
    "................",
    "....k...........",
    "....kk..........",
    "....kgk.........",
    "....kggk........",
    "....kgggk.......",
    "....kggggk......",
    "....kgggggk.....",
    "....kggggnk.....",
    "....kgggnk......",
    "....kggnk.......",
    "....kgnk........",
    "....knk.........",
    "....kk..........",
    "....k...........",
]

ENTER = [
    "................",
    "................",
    "...........dd...",
    "...........dd...",
    "...........dd...",
    "...........dd...",
    "....d......dd...",
    "...dd......dd...",
    "..ddddddddddd...",
    ".dddddddddddd...",
    "..ddddddddddd...",
    "...dd...........",
    "....d...........",
    "................",
    "................",
]

# --- Icons: a page of text lines with a prefix column -----------------------

ICON32 = [
    "................................",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkk....",
    "..kddddddddddddddddddddddddk....",
    "..kddddddddddddddddddddddddk....",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "..kGGGGGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGkGkGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGGGGGkwkkkkkkkkkkkwwwwwwwk...",
    "..kGkGkGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGGGGGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGkGkGkwbbbbbbbbbbbbbbbwwwk...",
    "..kGGGGGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGkGkGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGGGGGkwkkkkkkkkwwwwwwwwwwk...",
    "..kGkGkGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGGGGGkwwwwwwwwwwwwwwwwwwwk...",
    "..kyyyyykwrrrrrrrrrrrrrrrrwwk...",
    "..kGGGGGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGkGkGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGGGGGkwkkkkkkkkkkkkkwwwwwk...",
    "..kGkGkGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGGGGGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGkGkGkwbbbbbbbbbbwwwwwwwwk...",
    "..kGGGGGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGkGkGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGGGGGkwkkkkkkkkkkkkkkkkwwk...",
    "..kGkGkGkwwwwwwwwwwwwwwwwwwwk...",
    "..kGGGGGkwwwwwwwwwwwwwwwwwwwk...",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "................................",
    "................................",
]

ICON16 = [
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kddddddddddddk.",
    ".kkkkkkkkkkkkkk.",
    ".kGGkwwwwwwwwwk.",
    ".kGGkwkkkkkwwwk.",
    ".kGGkwwwwwwwwwk.",
    ".kGGkwbbbbbbbwk.",
    ".kyykwwwwwwwwwk.",
    ".kyykwrrrrrrwwk.",
    ".kGGkwwwwwwwwwk.",
    ".kGGkwkkkkkkkwk.",
    ".kGGkwwwwwwwwwk.",
    ".kkkkkkkkkkkkkk.",
    "..kkkkkkkkkkkkk.",
    "................",
]


def check(grid, width, height, name):
    assert len(grid) == height, f"{name}: {len(grid)} rows, want {height}"
    for i, row in enumerate(grid):
        assert len(row) == width, f"{name} row {i}: {len(row)} columns, want {width}"
        for c in row:
            assert c in LETTERS, f"{name} row {i}: unknown letter {c!r}"


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)


def pixel_rows_4bit(grid):
    """Bottom-up rows of 4-bit pixels, each padded to 4 bytes."""
    out = b""
    for row in reversed(grid):
        nibbles = [LETTERS[c] for c in row]
        if len(nibbles) % 2:
            nibbles.append(0)
        data = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, len(nibbles), 2))
        data += b"\0" * (-len(data) % 4)
        out += data
    return out


def mask_rows(grid):
    """Bottom-up AND-mask rows: 1 where the icon is transparent ('.')."""
    out = b""
    for row in reversed(grid):
        data = bytearray((len(row) + 7) // 8)
        for x, c in enumerate(row):
            if c == '.':
                data[x // 8] |= 0x80 >> (x % 8)
        data += b"\0" * (-len(data) % 4)
        out += bytes(data)
    return out


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 2835, 2835, 16, 16)


def write_bmp(path, grid):
    height, width = len(grid), len(grid[0])
    pixels = pixel_rows_4bit(grid)
    offset = 14 + 40 + 64
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info_header(width, height, len(pixels)) + palette_bytes() + pixels)


def write_ico(path, grid):
    height, width = len(grid), len(grid[0])
    pixels = pixel_rows_4bit(grid)
    mask = mask_rows(grid)
    # In an icon the header's height counts the colour rows and the mask rows.
    image = info_header(width, height * 2, len(pixels) + len(mask)) + palette_bytes() + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def side_by_side(images):
    return ["".join(image[y] for image in images) for y in range(len(images[0]))]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    images = [("RFIND", RFIND), ("RCHANGE", RCHANGE), ("COMPILE", COMPILE), ("RUN", RUN), ("ENTER", ENTER)]
    for name, grid in images:
        check(grid, 16, 15, name)
    check(ICON32, 32, 32, "ICON32")
    check(ICON16, 16, 16, "ICON16")
    write_bmp(os.path.join(here, "toolbar.bmp"), side_by_side([grid for _, grid in images]))
    write_ico(os.path.join(here, "ryx.ico"), ICON32)
    write_ico(os.path.join(here, "ryxs.ico"), ICON16)


if __name__ == "__main__":
    main()
