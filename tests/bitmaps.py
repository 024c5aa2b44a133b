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


def _index_rows(rows, table):
    index = {}
    for i, rgb in enumerate(table):
        index.setdefault(rgb, i)
    return [[index[rgb] for rgb in row] for row in rows]


def _pack_bits(values, bpp):
    bits = 0
    for v in values:
        bits = (bits << bpp) | v
    used = len(values) * bpp
    bits <<= (-used) % 8
    return bits.to_bytes((used + 7) // 8, "big") if values else b""


def _masked(rgb, masks):
    """A pixel as a 32-bit value under colour masks (red, green, blue)."""
    value = 0
    for channel, mask in zip(rgb, masks[:3]):
        if mask == 0:
            continue
        shift = (mask & -mask).bit_length() - 1
        width = bin(mask).count("1")
        value |= (channel >> (8 - width) << shift) & mask if width <= 8 else \
            (channel << (width - 8) << shift) & mask
    return value


def _uncompressed(rows, bpp, table, masks):
    width = len(rows[0]) if rows else 0
    stride = (width * bpp + 31) // 32 * 4
    out = []
    for row in rows:
        if bpp <= 8:
            data = _pack_bits(_index_rows([row], table)[0], bpp)
        elif bpp == 24:
            data = b"".join(bytes((b, g, r)) for r, g, b in row)
        elif bpp == 32 and masks is None:
            data = b"".join(bytes((b, g, r, 0)) for r, g, b in row)
        else:
            masks = masks or (0x7C00, 0x03E0, 0x001F)
            data = b"".join(_masked(rgb, masks).to_bytes(bpp // 8, "little")
                            for rgb in row)
        out.append(data + b"\0" * (stride - len(data)))
    return out


def rle_bytes(index_rows, bpp=8, pad=False):
    """Run-length data (bpp 8 or 4) for rows of palette indices, top row
    first: runs of three or more as encoded runs (at 4 bits also runs of two
    alternating indices), the rest in absolute mode. With pad, each row is
    first lengthened to its stored width with index 0, so that runs go on
    into the row's padding, as ImageMagick writes them."""
    out = bytearray()
    for row in reversed(index_rows):
        if pad and row:
            stored = (len(row) * bpp + 31) // 32 * 32 // bpp
            row = row + [0] * (stored - len(row))
        x = 0
        while x < len(row):
            pair = row[x:x + 2] * 128 if bpp == 4 else [row[x]] * 256
            run = 1
            while x + run < len(row) and row[x + run] == pair[run] and \
                    run < 255:
                run += 1
            if run >= 3:
                code = row[x] if bpp == 8 else \
                    pair[0] << 4 | (pair[1] if run > 1 else pair[0])
                out += bytes((run, code))
                x += run
                continue
            literal = []
            while x < len(row) and len(literal) < 255:
                if bpp == 8 and row[x:x + 3] == [row[x]] * 3:
                    break
                if bpp == 4 and len(row[x:x + 4]) == 4 and \
                        row[x:x + 4] == row[x:x + 2] * 2:
                    break
                literal.append(row[x])
                x += 1
            if len(literal) < 3:
                for v in literal:
                    out += bytes((1, v if bpp == 8 else v << 4))
                continue
            if bpp == 8:
                data = bytes(literal)
            else:
                data = bytes((literal[i] << 4 | (literal[i + 1] if i + 1 <
                                                 len(literal) else 0))
                             for i in range(0, len(literal), 2))
            out += bytes((0, len(literal))) + data + b"\0" * (len(data) % 2)
        out += b"\0\0"
    return bytes(out[:-2] + b"\0\1")


def bmp_bytes(rows, bpp=24, top_down=False, header_size=40, table=None,
              clr_used=None, compression=0, masks=None, gap=0,
              pixel_data=None, planes=1, pad_runs=False):
    """A bitmap of rows of (r, g, b) pixels, top row first: Windows, or
    OS/2 for a header_size of 12 (1.x) or of 16 to 64 other than 40, 52 and
    56 (2.x, cut to that size).

    At 1, 2, 4 and 8 bits the colour table holds the colours used, padded to
    the full 2**bpp entries unless table gives it. masks (red, green, blue
    and maybe alpha) go after a 40-byte header or into a larger one.
    compression 1 and 2 encode the pixels as 8- and 4-bit runs (pad_runs:
    the runs go on into each row's padding). pixel_data replaces the encoded
    pixels; gap puts bytes between colour table and pixels."""
    height = len(rows)
    width = len(rows[0]) if rows else 0
    if table is None:
        table = []
        if bpp <= 8:
            table = sorted({rgb for row in rows for rgb in row})
            assert len(table) <= 1 << bpp, "too many colours for the depth"
            table += [(0, 0, 0)] * ((1 << bpp) - len(table))
    if pixel_data is None:
        if compression in (1, 2) and (bpp, compression) in ((8, 1), (4, 2)):
            pixel_data = rle_bytes(_index_rows(rows, table), bpp, pad_runs)
        else:
            pixel_rows = _uncompressed(rows, bpp, table, masks)
            if not top_down:
                pixel_rows.reverse()
            pixel_data = b"".join(pixel_rows)

    if header_size == 12:
        info = struct.pack("<IHHHH", 12, width, height, planes, bpp)
        palette = b"".join(bytes((b, g, r)) for r, g, b in table)
    else:
        info = struct.pack("<IiiHHIIiiII", header_size, width,
                           -height if top_down else height, planes, bpp,
                           compression, len(pixel_data), 2835, 2835,
                           len(table) if clr_used is None else clr_used, 0)
        extra = b""
        if masks is not None:
            extra = b"".join(struct.pack("<I", m) for m in masks)
        if header_size < 40:
            info = info[:header_size]
        elif header_size == 40:
            info += extra
        else:
            info += extra[:header_size - 40]
            info += b"\0" * (header_size - len(info))
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in table)
    offset = 14 + len(info) + len(palette) + gap
    file_header = b"BM" + struct.pack("<IHHI", offset + len(pixel_data), 0, 0,
                                      offset)
    return file_header + info + palette + b"\0" * gap + pixel_data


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


_FIELDS = {"offset": (10, "<I"), "header_size": (14, "<I"),
           "width": (18, "<i"), "height": (22, "<i"), "planes": (26, "<H"),
           "bpp": (28, "<H"), "compression": (30, "<I"),
           "colours": (46, "<I")}


def patched(data, **fields):
    """data with header fields overwritten, e.g. patched(b, width=-8)."""
    out = bytearray(data)
    for name, value in fields.items():
        at, fmt = _FIELDS[name]
        struct.pack_into(fmt, out, at, value)
    return bytes(out)
