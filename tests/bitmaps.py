"""Bitmaps for the tests, and an independent reference of what a sprite file
must hold for them."""

import struct

# Attribute/shade of every palette entry, row by row of sixteen, as published
# in the tool's documentation table.
_TABLE = """
00/3 04/3 02/3 06/3 01/3 03/3 07/3 87/2 27/2 F9/0 40/2 40/1 40/0 04/3 C4/2 C4/1
02/0 02/1 06/0 64/1 64/2 6C/0 6C/1 6C/2 02/2 20/1 62/0 06/2 46/2 64/1 6C/0 6C/1
02/3 02/3 28/0 26/0 06/3 64/0 64/1 CE/1 A8/2 A8/2 A8/1 26/1 26/2 46/2 46/1 EC/1
A7/0 A7/0 A6/1 A6/1 A6/2 2E/1 2E/2 4E/1 A2/2 A2/2 A2/1 A2/1 A6/1 A6/2 AE/2 CA/1
01/0 01/1 05/0 05/1 45/0 45/1 C1/1 C1/0 01/0 01/0 05/0 05/1 45/0 45/1 C1/1 C1/0
03/0 03/0 38/2 48/2 C8/2 C8/1 C8/0 C7/0 23/0 23/0 23/2 68/2 48/2 47/1 C8/1 C8/0
21/0 21/0 28/0 28/1 68/0 64/0 64/1 6C/1 2F/0 2F/0 27/0 28/0 62/0 E0/2 E4/1 6C/0
A1/1 1A/1 A8/1 6A/1 6A/0 2E/1 2E/1 EC/0 A1/0 1A/2 A3/1 A4/0 A4/1 A4/2 6A/0 E6/2
04/3 04/3 14/0 14/1 14/2 14/2 C5/2 C5/1 01/2 10/0 15/0 15/2 14/1 94/2 9C/1 9C/2
13/0 13/0 18/1 51/1 58/1 58/0 C9/1 C9/0 31/0 13/2 30/0 18/2 58/2 48/2 C8/2 C8/1
03/3 03/3 43/2 83/0 07/3 07/3 C8/2 C8/2 23/2 32/0 23/1 23/0 28/1 68/1 48/1 E5/1
A1/1 1A/1 A1/1 27/1 27/1 67/1 E8/2 E7/1 A9/0 9A/2 A1/0 A3/2 A7/1 A7/2 E7/1 E7/2
19/0 19/1 59/2 59/1 59/0 C9/2 C9/1 C9/0 96/0 97/0 71/2 51/2 D1/2 D1/2 D1/1 D8/1
91/0 98/1 79/1 D9/2 D1/2 D1/2 D1/1 D1/0 B1/2 B9/2 89/1 51/2 51/1 51/0 57/1 57/0
9A/0 93/2 93/1 92/0 17/1 51/0 58/1 D8/2 B9/1 9B/1 37/1 37/1 38/2 18/2 49/1 C9/1
B7/0 B3/1 B3/2 3F/0 37/0 38/2 FF/3 87/1 08/3 0C/3 0A/3 0E/3 09/3 0D/3 0B/3 FF/3
"""

_STATIC = [0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
           0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4,
           0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF,
           0x00FFFF, 0xFFFFFF]


def _colour(i):
    if i < 10:
        return _STATIC[i]
    if i >= 246:
        return _STATIC[i - 236]
    return ((i % 8) * 0x20 << 16) | ((i // 8 % 8) * 0x20 << 8) | (i // 64 * 0x40)


PALETTE_RGB = [((c >> 16) & 255, (c >> 8) & 255, c & 255)
               for c in map(_colour, range(256))]
PALETTE_CELLS = [(int(a, 16), int(s)) for a, s in
                 (cell.split("/") for cell in _TABLE.split())]
assert len(PALETTE_CELLS) == 256
GLYPHS = {0: 0x91, 1: 0x92, 2: 0x93, 3: 0x88}

_nearest_cache = {}


def nearest(rgb):
    if rgb not in _nearest_cache:
        distances = [sum(abs(p - q) for p, q in zip(rgb, entry))
                     for entry in PALETTE_RGB]
        _nearest_cache[rgb] = distances.index(min(distances))
    return _nearest_cache[rgb]


def sprite_bytes(rows):
    """The sprite file for rows of (r, g, b) pixels, top row first."""
    height = len(rows)
    width = len(rows[0]) if rows else 0
    out = bytearray(struct.pack("<HH", width, height))
    for row in rows:
        for rgb in row:
            attribute, shade = PALETTE_CELLS[nearest(rgb)]
            out += bytes((GLYPHS[shade], 0x25, attribute, 0))
    return bytes(out)


def bmp_bytes(rows, bpp=24, top_down=False):
    """A Windows bitmap (BITMAPINFOHEADER, uncompressed) of rows of (r, g, b)
    pixels, top row first. 1-, 4- and 8-bit files get a full colour table
    built from the colours used."""
    height = len(rows)
    width = len(rows[0]) if rows else 0
    table = []
    if bpp <= 8:
        table = sorted({rgb for row in rows for rgb in row})
        assert len(table) <= 1 << bpp, "too many colours for the bit depth"
        table += [(0, 0, 0)] * ((1 << bpp) - len(table))
    index = {rgb: i for i, rgb in reversed(list(enumerate(table)))}
    stride = (width * bpp + 31) // 32 * 4
    pixel_rows = []
    for row in rows:
        if bpp in (24, 32):
            data = b"".join(bytes((b, g, r)) + (b"\0" if bpp == 32 else b"")
                            for r, g, b in row)
        else:
            bits = 0
            for rgb in row:
                bits = (bits << bpp) | index[rgb]
            used = width * bpp
            bits <<= (-used) % 8
            data = bits.to_bytes((used + 7) // 8, "big") if width else b""
        pixel_rows.append(data + b"\0" * (stride - len(data)))
    if not top_down:
        pixel_rows.reverse()
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in table)
    pixels = b"".join(pixel_rows)
    offset = 14 + 40 + len(palette)
    file_header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0,
                                      offset)
    info = struct.pack("<IiiHHIIiiII", 40, width,
                       -height if top_down else height, 1, bpp, 0,
                       len(pixels), 2835, 2835, len(table), 0)
    return file_header + info + palette + pixels


def blank_bmp_bytes(width, height, bpp=24):
    """An all-black bitmap of any size, made without a pixel list."""
    colours = 1 << bpp if bpp <= 8 else 0
    stride = (width * bpp + 31) // 32 * 4
    offset = 14 + 40 + 4 * colours
    size = stride * height
    return (b"BM" + struct.pack("<IHHI", offset + size, 0, 0, offset) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0, size,
                        2835, 2835, colours, 0) +
            b"\0" * (4 * colours + size))
