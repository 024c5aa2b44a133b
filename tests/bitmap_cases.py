"""Bitmaps of every kind the tool meets: the kinds the image library reads
right, which must convert byte for byte, and the damaged files and misread
kinds, which must be refused with one clear line. Shared by the end-to-end
tests and the fuzzer's seed corpus."""

import random

from bitmaps import PALETTE_RGB, bmp_bytes, patched

DEFAULT_MASKS = (0xFF0000, 0x00FF00, 0x0000FF)


def _rng_colour(rng):
    return tuple(rng.randrange(256) for _ in range(3))


def exact_variants():
    """(file name, rows of pixels, file bytes) the library decodes right."""
    rng = random.Random(11)
    cases = []
    true_colour = [[_rng_colour(rng) for _ in range(11)] for _ in range(5)]
    for bpp in (1, 4, 8, 24, 32):
        if bpp <= 8:
            colours = [_rng_colour(rng) for _ in range(1 << bpp)]
            rows = [[rng.choice(colours) for _ in range(11)] for _ in range(5)]
            table = sorted(set(colours))
            table += [(0, 0, 0)] * ((1 << bpp) - len(table))
            cases.append(("c%d_clr0.bmp" % bpp, rows,
                          bmp_bytes(rows, bpp, clr_used=0, table=table)))
        else:
            rows = true_colour
            cases.append(("c%d_table.bmp" % bpp, rows, bmp_bytes(
                rows, bpp, table=PALETTE_RGB[:5])))
        cases.append(("c%d_gap.bmp" % bpp, rows, bmp_bytes(rows, bpp, gap=7)))
        for header_size in (40, 52, 56, 108, 124):
            for top_down in (False, True):
                name = "c%d_h%d%s.bmp" % (bpp, header_size, "t" if top_down
                                          else "")
                cases.append((name, rows, bmp_bytes(
                    rows, bpp, top_down, header_size=header_size)))
    rows = true_colour
    for header_size in (40, 56, 108, 124):
        cases.append(("m32_h%d.bmp" % header_size, rows, bmp_bytes(
            rows, 32, compression=3, header_size=header_size,
            masks=DEFAULT_MASKS)))
        cases.append(("m32a_h%d.bmp" % header_size, rows, bmp_bytes(
            rows, 32, compression=3, header_size=header_size,
            masks=DEFAULT_MASKS + (0xFF000000,))))
    return cases


def rle8_variants():
    """(file name, rows, bytes) of 8-bit run-length bitmaps that a real
    converter decodes right; skipped pixels are colour 0."""
    rng = random.Random(12)
    cases = []
    grey = [(v * 17, v * 17, v * 17) for v in range(16)]
    colours = [_rng_colour(rng) for _ in range(200)]
    for name, table in [("r8_full.bmp", colours + [(0, 0, 0)] * 56),
                        ("r8_short.bmp", colours[:5]),
                        ("r8_grey.bmp", grey),
                        ("r8_two.bmp", [(0, 0, 0), (255, 255, 255)])]:
        rows = [[rng.choice(table[:6]) if rng.random() < 0.6 else table[0]
                 for _ in range(13)] for _ in range(7)]
        cases.append((name, rows, bmp_bytes(rows, 8, table=table,
                                            compression=1)))
    # Skips: a delta of 3 right in the bottom row, a row ended early, and a
    # delta up past the rest of the middle row and into the top one.
    table = grey
    data = (bytes((2, 5, 0, 2, 3, 0, 2, 7, 0, 0)) +  # bottom row
            bytes((4, 9, 0, 2, 2, 1)) +  # middle row, then up and right
            bytes((3, 4, 0, 0, 0, 1)))
    rows = [[table[0]] * 9 for _ in range(3)]
    rows[2] = [table[5]] * 2 + [table[0]] * 3 + [table[7]] * 2 + [table[0]] * 2
    rows[1] = [table[9]] * 4 + [table[0]] * 5
    rows[0] = [table[0]] * 6 + [table[4]] * 3
    cases.append(("r8_skips.bmp", rows, bmp_bytes(rows, 8, table=table,
                                                  compression=1,
                                                  pixel_data=data)))
    return cases


TOO_LARGE = ("Image is too large for a sprite file (at most 65535 x 65535 "
             "pixels).")
SAVE_24 = ", which cannot be read correctly; save it as a 24-bit bitmap."


def refusals():
    """(file name, bytes, exit status, the error line's text)."""
    white = [[(255, 255, 255)]]
    rgb = bmp_bytes(white)                              # 58 bytes, 24-bit
    rgb32 = bmp_bytes(white, 32)                        # 58 bytes
    tall = bmp_bytes([[(1, 2, 3)]] * 8)                 # 86 bytes
    grey8 = bmp_bytes([[(9, 9, 9)]] * 3, 8)
    short8 = bmp_bytes([[(9, 9, 9), (200, 0, 0)]], 8,
                       table=[(9, 9, 9), (200, 0, 0)])
    short4 = bmp_bytes([[(9, 9, 9)] * 3], 4, table=[(9, 9, 9)] * 3)
    rle8 = bmp_bytes([[(9, 9, 9)] * 5] * 3, 8, compression=1)

    def damaged(what):
        return "{name} is a damaged bitmap: " + what + "."

    cases = [
        # Sizes the library's row arithmetic wraps on, or cannot be sprites.
        ("wrap32.bmp", patched(rgb32, width=0x40000001), 1, TOO_LARGE),
        ("wrap24.bmp", patched(rgb, width=0x55555556), 1, TOO_LARGE),
        ("wide.bmp", patched(rgb, width=65536), 1, TOO_LARGE),
        ("deep.bmp", patched(rgb, height=-65536), 1, TOO_LARGE),
        ("negative.bmp", patched(tall, width=-8), 2,
         damaged("its size is -8 x 8 pixels")),
        ("empty.bmp", bmp_bytes([]), 2, damaged("its size is 0 x 0 pixels")),
        ("no-width.bmp", bmp_bytes([[]] * 5), 2,
         damaged("its size is 0 x 5 pixels")),
        ("no-height.bmp", patched(rgb, height=0), 2,
         damaged("its size is 1 x 0 pixels")),
        # Colour tables of gigabytes.
        ("colours1.bmp", patched(rgb, bpp=8, colours=0x7FFFFFFF), 2,
         damaged("its colour table claims 2147483647 colours, more than "
                 "8-bit pixels can use")),
        ("colours2.bmp", patched(rgb, bpp=8, colours=0xFFFFFFFF), 2,
         damaged("its colour table claims 4294967295 colours, more than "
                 "8-bit pixels can use")),
        # Headers cut short, or not a bitmap's.
        ("two.bmp", b"BM", 2, damaged("the file ends inside its headers")),
        ("cut20.bmp", rgb[:20], 2, damaged("the file ends inside its headers")),
        ("cut53.bmp", rgb[:53], 2, damaged("the file ends inside its headers")),
        ("header.bmp", patched(rgb, header_size=41), 2,
         damaged("its header size of 41 bytes is not a bitmap's")),
        ("planes.bmp", patched(rgb, planes=2), 2,
         damaged("it has 2 colour planes, not 1")),
        ("depth.bmp", patched(rgb, bpp=7), 2,
         damaged("7 bits per pixel is not a bitmap depth")),
        ("method.bmp", patched(rgb, compression=9), 2,
         damaged("its compression type 9 is unknown")),
        ("rle-depth.bmp", patched(rgb, compression=1), 2,
         damaged("8-bit run-length compression does not go with 24-bit "
                 "pixels")),
        ("rle-down.bmp", patched(rle8, height=-3), 2,
         damaged("compressed pixels cannot run top-down")),
        ("masks24.bmp", patched(rgb, compression=3), 2,
         damaged("colour masks do not go with 24-bit pixels")),
        # Pixel data that is not where the headers say, or not all there.
        ("offset-in.bmp", patched(grey8, offset=54 + 1020), 2,
         damaged("its pixel data starts at byte 1074, inside its headers "
                 "or colour table")),
        ("offset-out.bmp", patched(rgb, offset=58), 2,
         damaged("its pixel data starts at byte 58, past the end of the "
                 "file")),
        ("truncated.bmp", tall[:-5], 2,
         damaged("its pixel data is truncated (27 of 32 bytes)")),
        ("rle-cut.bmp", rle8[:-3], 2,
         damaged("its compressed pixel data is truncated")),
        ("rle-row.bmp", bmp_bytes([[(9, 9, 9)] * 5], 8, compression=1,
                                  pixel_data=bytes((6, 0, 0, 1))), 2,
         damaged("a run of its pixels passes the end of a row")),
        ("rle-early.bmp", bmp_bytes([[(9, 9, 9)] * 5] * 2, 8, compression=1,
                                    pixel_data=bytes((5, 0, 0, 0, 4, 0, 0, 1))),
         2, "{name} ends its pixel data before the last pixel" + SAVE_24),
        ("rle-rows.bmp", bmp_bytes([[(9, 9, 9)] * 5], 8, compression=1,
                                   pixel_data=bytes((5, 0, 0, 0, 5, 0))), 2,
         damaged("its pixel data goes on past the last row")),
        # Valid kinds that the library decodes wrongly.
        ("short8.bmp", short8, 2,
         "{name} has 2 of the 256 colours of its depth in its colour table"
         + SAVE_24),
        ("short4.bmp", short4, 2,
         "{name} has 3 of the 16 colours of its depth in its colour table"
         + SAVE_24),
        ("two-bit.bmp", patched(rgb, bpp=2), 2, "{name} is a 2-bit bitmap"
         + SAVE_24),
        ("rgb16.bmp", bmp_bytes(white, 16), 2, "{name} is a 16-bit bitmap"
         + SAVE_24),
        ("rgb565.bmp", bmp_bytes(white, 16, compression=3,
                                 masks=(0xF800, 0x07E0, 0x001F)), 2,
         "{name} is a 16-bit bitmap" + SAVE_24),
        ("rgb64.bmp", patched(rgb, bpp=64), 2, "{name} is a 64-bit bitmap"
         + SAVE_24),
        ("masks.bmp", bmp_bytes(white, 32, compression=3,
                                masks=(0xFF000000, 0xFF0000, 0xFF00)), 2,
         "{name} has colour masks other than 8-bit red, green, blue"
         + SAVE_24),
        ("masks-v5.bmp", bmp_bytes(white, 32, compression=3, header_size=124,
                                   masks=(0xFF, 0xFF00, 0xFF0000)), 2,
         "{name} has colour masks other than 8-bit red, green, blue"
         + SAVE_24),
        ("os2.bmp", bmp_bytes(white, header_size=12), 2,
         "{name} is an OS/2 bitmap" + SAVE_24),
        ("os2v2.bmp", bmp_bytes(white, header_size=64), 2,
         "{name} is an OS/2 bitmap" + SAVE_24),
        ("rle4.bmp", patched(bmp_bytes([[(9, 9, 9)] * 2], 4),
                             compression=2), 2,
         "{name} is 4-bit run-length compressed" + SAVE_24),
        ("jpeg.bmp", patched(rgb, compression=4), 2,
         "{name} holds a JPEG image" + SAVE_24),
        ("png.bmp", patched(rgb, compression=5), 2,
         "{name} holds a PNG image" + SAVE_24),
    ]
    # Other formats under a bitmap's name: the library's content-sniffed
    # readers would trust the sizes they claim.
    for name, content in [
            ("cimg.bmp", b"268435456 uint8\n"),
            ("cimg2.bmp", b"1 uint8 little_endian\n65535 65535 65535 3\n"),
            ("inr.bmp", b"#INRIMAGE-4#{\nXDIM=100000\nYDIM=100000\n"
                        b"ZDIM=100000\nVDIM=1\nTYPE=unsigned fixed\n"
                        b"PIXSIZE=8 bits\n##}\n"),
            ("pandore.bmp", b"PANDORE04\0\0\0\0" + b"\xff" * 100),
            ("pnm.bmp", b"P5\n100000 100000\n255\n"),
            ("pfm.bmp", b"PF\n100000 100000\n-1.0\n"),
            ("text.bmp.BMP", b"not a picture at all\n"),
            ("nothing.bmp", b"")]:
        cases.append((name, content, 2, "{name} is not a bitmap."))
    return cases
