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


WIDTHS = (1, 3, 5, 17, 31)  # row padding of every length at every depth
HEIGHTS = (1, 4)
BOTH = ("pillow", "magick")
# Where the others differ, as seen: Pillow 9 reads no 2-bit pixels, no
# OS/2 2.x header cut short and no 56-byte header, rounds 5- and 6-bit
# channels down, knows only a few sets of 32-bit masks and no compression 6,
# refuses a table that claims more than 256 colours, wraps literal runs past
# a row's end into the next row, misreads some 4-bit runs and skips, and
# refuses an early end of the bitmap. ImageMagick 6.9 reads no 2-bit pixels
# and no compression 6, refuses a table that claims more colours than the
# depth can use and an OS/2 1.x table shorter than the depth's, takes OS/2
# 2.x table entries for 3 bytes, gives other values for channels of more
# than 8 bits and for 5- and 6-bit channels in 32-bit pixels, lets runs past
# a row's end spill into the rows above, and fails on 4-bit skips, an early
# end of the bitmap and data without an end mark.
PIL = ("pillow",)
IM = ("magick",)


def _kinds():
    """(name, bytes maker, outside decoders that agree) for every kind the
    tool reads itself; a maker takes rows of random colours and a random
    source and returns the rows it encodes and the file."""
    def indexed(bpp, entries, claimed=None, **options):
        def make(rows, rng):
            table = [_rng_colour(rng) for _ in range(max(entries,
                                                         claimed or 0))]
            used = table[:min(entries, 1 << bpp)]
            rows = [[rng.choice(used) for _ in row] for row in rows]
            return rows, bmp_bytes(rows, bpp, table=table,
                                   clr_used=claimed, **options)
        return make

    def true_colour(bpp, **options):
        # Channels of fewer than 8 bits lose the source's low bits.
        masks = options.get("masks") or (0xFF,) * 3
        exact = bpp != 16 and all(bin(m).count("1") >= 8 for m in masks[:3])

        def make(rows, rng):
            return rows if exact else None, bmp_bytes(rows, bpp, **options)
        return make

    k565 = (0xF800, 0x07E0, 0x001F)
    kinds = [
        # Colour tables shorter than the depth's, at every depth.
        ("s1_1", indexed(1, 1), BOTH),
        ("s2_3", indexed(2, 3), ()),
        ("s2_4", indexed(2, 4), ()),
        ("s4_5", indexed(4, 5), BOTH),
        ("s4_5t", indexed(4, 5, top_down=True), BOTH),
        ("s8_252", indexed(8, 252), BOTH),
        ("s8_5", indexed(8, 5), BOTH),
        ("s8_5t", indexed(8, 5, top_down=True), BOTH),
        ("s8_5_h124", indexed(8, 5, header_size=124), BOTH),
        # Tables that claim more than the depth can use, all of them there.
        ("c1_3", indexed(1, 3, claimed=3), PIL),
        ("c4_17", indexed(4, 17, claimed=17), PIL),
        ("c8_300", indexed(8, 300, claimed=300), ()),
        # OS/2 1.x: 16-bit sizes, 3-byte table entries.
        ("o1_1", indexed(1, 2, header_size=12), BOTH),
        ("o1_4", indexed(4, 16, header_size=12), BOTH),
        ("o1_8", indexed(8, 256, header_size=12), BOTH),
        ("o1_8s", indexed(8, 5, header_size=12), PIL),
        ("o1_24", true_colour(24, header_size=12), BOTH),
        # OS/2 2.x, whole and cut short.
        ("o2_1", indexed(1, 2, header_size=64), PIL),
        ("o2_4", indexed(4, 16, header_size=64), PIL),
        ("o2_8s", indexed(8, 7, header_size=64), PIL),
        ("o2_8t", indexed(8, 7, header_size=64, top_down=True), PIL),
        ("o2_24", true_colour(24, header_size=64), BOTH),
        ("o2_h16_8", indexed(8, 9, header_size=16), ()),
        ("o2_h36_4", indexed(4, 6, header_size=36), IM),
        ("o2_rle8", indexed(8, 7, header_size=64, compression=1), PIL),
        ("o2_rle4", indexed(4, 7, header_size=64, compression=2), ()),
        # 16 bits: 5-5-5 plain, and masks after or inside the header.
        ("p16", true_colour(16), IM),
        ("p16t", true_colour(16, top_down=True), IM),
        ("p16_h124", true_colour(16, header_size=124), IM),
        ("m565", true_colour(16, compression=3, masks=k565), IM),
        ("m565_h56", true_colour(16, compression=3, masks=k565 + (0,),
                                 header_size=56), IM),
        ("m565_h108t", true_colour(16, compression=3, masks=k565,
                                   header_size=108, top_down=True), IM),
        ("m555_h124", true_colour(16, compression=3, header_size=124,
                                  masks=(0x7C00, 0x03E0, 0x001F)), IM),
        ("m4444_a", true_colour(16, compression=6,
                                masks=(0x0F00, 0x00F0, 0x000F, 0xF000)), ()),
        ("m16_noblue", true_colour(16, compression=3,
                                   masks=(0xF800, 0x07E0, 0)), IM),
        # 32 bits under other masks.
        ("m32_bgr", true_colour(32, compression=3,
                                masks=(0xFF, 0xFF00, 0xFF0000)), IM),
        ("m32_rgba_h124", true_colour(32, compression=3, header_size=124,
                                      masks=(0xFF000000, 0xFF0000, 0xFF00,
                                             0xFF)), BOTH),
        ("m32_1010", true_colour(32, compression=3,
                                 masks=(0x3FF00000, 0x000FFC00, 0x3FF)), ()),
        ("m32_565t", true_colour(32, compression=3, masks=k565,
                                 top_down=True), ()),
        ("m32_a6", true_colour(32, compression=6,
                               masks=(0xFF, 0xFF00, 0xFF0000, 0xFF000000)),
         ()),
        # Run-length data, 8- and 4-bit.
        ("r8_full", indexed(8, 256, compression=1), BOTH),
        ("r8_short", indexed(8, 5, compression=1), BOTH),
        ("r8_pad", indexed(8, 5, compression=1, pad_runs=True), IM),
        ("r4_full", indexed(4, 16, compression=2), IM),
        ("r4_short", indexed(4, 5, compression=2), IM),
        ("r4_pad", indexed(4, 3, compression=2, pad_runs=True), IM),
    ]
    return kinds


def tool_variants():
    """(file name, rows encoded or None, bytes, outside decoders that agree)
    for every kind the tool reads itself, at every width and height of
    WIDTHS and HEIGHTS; rows is None where the file cannot hold them
    exactly (fewer than 8 bits a channel)."""
    cases = []
    for kind, make, agree in _kinds():
        for width in WIDTHS:
            for height in HEIGHTS:
                rng = random.Random("%s %d %d" % (kind, width, height))
                rows = [[_rng_colour(rng) for _ in range(width)]
                        for _ in range(height)]
                rows, content = make(rows, rng)
                if kind.endswith("_pad") and height > 1:
                    agree = tuple(a for a in agree if a != "magick")
                cases.append(("%s_%dx%d.bmp" % (kind, width, height), rows,
                              content, agree))
    cases += _run_length_specials()
    return cases


def _run_length_specials():
    """Run-length data that no encoder here writes: skips, rows ended
    early, runs past the row's end, an early end of the bitmap."""
    grey = [(v * 17, v * 17, v * 17) for v in range(16)]
    g = grey
    cases = []

    def case(name, width, height, bpp, data, rows, agree):
        content = bmp_bytes([[(0, 0, 0)] * width] * height, bpp, table=grey,
                            compression=1 if bpp == 8 else 2,
                            pixel_data=bytes(data))
        cases.append((name, rows, content, agree))

    # A skip of 3 right in the bottom row, a row ended early, and a skip up
    # past the rest of the middle row and into the top one.
    case("r8_skips.bmp", 9, 3, 8,
         (2, 5, 0, 2, 3, 0, 2, 7, 0, 0) + (4, 9, 0, 2, 2, 1) + (3, 4, 0, 0, 0, 1),
         [[g[0]] * 6 + [g[4]] * 3,
          [g[9]] * 4 + [g[0]] * 5,
          [g[5]] * 2 + [g[0]] * 3 + [g[7]] * 2 + [g[0]] * 2], IM)
    # The same in 4 bits, with alternating runs and an odd literal.
    case("r4_skips.bmp", 9, 3, 4,
         (3, 0x5A, 0, 2, 2, 0, 0, 3, 0x12, 0x30) + (0, 0) +
         (4, 0x99, 0, 2, 1, 1) + (2, 0x44, 0, 1),
         [[g[0]] * 5 + [g[4]] * 2 + [g[0]] * 2,
          [g[9]] * 4 + [g[0]] * 5,
          [g[5], g[10], g[5]] + [g[0]] * 2 + [g[1], g[2], g[3]] + [g[0]]], ())
    # Runs and literals that go past the row's width: the rest is dropped.
    case("r8_over.bmp", 5, 2, 8,
         (7, 3, 0, 0) + (0, 6, 1, 2, 3, 4, 5, 6, 0, 1),
         [[g[1], g[2], g[3], g[4], g[5]], [g[3]] * 5], BOTH)
    case("r4_over.bmp", 3, 2, 4,
         (5, 0x12, 0, 0) + (0, 5, 0x34, 0x56, 0x70, 0, 0, 1),
         [[g[3], g[4], g[5]], [g[1], g[2], g[1]]], BOTH)
    # The end of the bitmap before the last pixel: the rest is colour 0.
    case("r8_early.bmp", 5, 2, 8, (5, 9, 0, 0, 2, 4, 0, 1),
         [[g[4], g[4], g[0], g[0], g[0]], [g[9]] * 5], ())
    # Data that ends right after the last pixel, with no end mark.
    case("r8_unmarked.bmp", 3, 1, 8, (3, 6), [[g[6]] * 3], PIL)
    return cases


TOO_LARGE = "Image is too large for a sprite file (at most 65535 x 65535 pixels)."
SAVE_24 = ", which cannot be read correctly; save it as a 24-bit bitmap."


def refusals():
    """(file name, bytes, exit status, the error line's text)."""
    white = [[(255, 255, 255)]]
    rgb = bmp_bytes(white)                              # 58 bytes, 24-bit
    rgb32 = bmp_bytes(white, 32)                        # 58 bytes
    tall = bmp_bytes([[(1, 2, 3)]] * 8)                 # 86 bytes
    grey8 = bmp_bytes([[(9, 9, 9)]] * 3, 8)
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
         damaged("its colour table claims 2147483647 colours, more than 8-bit pixels can use")),
        ("colours2.bmp", patched(rgb, bpp=8, colours=0xFFFFFFFF), 2,
         damaged("its colour table claims 4294967295 colours, more than 8-bit pixels can use")),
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
         damaged("8-bit run-length compression does not go with 24-bit pixels")),
        ("rle-down.bmp", patched(rle8, height=-3), 2,
         damaged("compressed pixels cannot run top-down")),
        ("masks24.bmp", patched(rgb, compression=3), 2,
         damaged("colour masks do not go with 24-bit pixels")),
        # Pixel data that is not where the headers say, or not all there.
        ("offset-in.bmp", patched(grey8, offset=54 + 1020), 2,
         damaged("its pixel data starts at byte 1074, inside its headers or colour table")),
        ("offset-out.bmp", patched(rgb, offset=58), 2,
         damaged("its pixel data starts at byte 58, past the end of the file")),
        ("truncated.bmp", tall[:-5], 2,
         damaged("its pixel data is truncated (27 of 32 bytes)")),
        ("rle-cut.bmp", rle8[:-3], 2,
         damaged("its compressed pixel data is truncated")),
        ("rle-rows.bmp", bmp_bytes([[(9, 9, 9)] * 5], 8, compression=1,
                                   pixel_data=bytes((5, 0, 0, 0, 5, 0))), 2,
         damaged("its pixel data goes on past the last row")),
        ("rle-skip.bmp", bmp_bytes([[(9, 9, 9)] * 5] * 2, 8, compression=1,
                                   pixel_data=bytes((0, 2, 6, 0, 0, 1))), 2,
         damaged("its pixel data goes on past the last row")),
        ("rle4-cut.bmp", bmp_bytes([[(9, 9, 9)] * 5] * 2, 4, compression=2,
                                   pixel_data=bytes((5, 0, 0, 0, 0, 5, 1))),
         2, damaged("its compressed pixel data is truncated")),
        ("rle4-depth.bmp", patched(rle8, compression=2), 2,
         damaged("4-bit run-length compression does not go with 8-bit pixels")),
        ("rle4-down.bmp", patched(bmp_bytes([[(9, 9, 9)] * 5] * 2, 4,
                                            compression=2), height=-2), 2,
         damaged("compressed pixels cannot run top-down")),
        # Colour tables: claimed but not there, or too short for a pixel.
        ("claims300.bmp", patched(grey8, colours=300), 2,
         damaged("its colour table claims 300 colours, more than 8-bit pixels can use")),
        # The bottom row, stored first, has one too; the top row's counts.
        ("beyond8.bmp", bmp_bytes([[(9, 9, 9)] * 5] * 2, 8,
                                  table=[(9, 9, 9), (0, 0, 0)],
                                  pixel_data=bytes((7, 1, 0, 0, 0, 0, 0, 0) +
                                                   (0, 1, 0, 7, 9, 0, 0, 0))),
         2, damaged("its pixel at row 0, column 3 (counted from 0 at the top left) uses colour 7, beyond its table of 2 colours")),
        ("beyond1.bmp", bmp_bytes([[(9, 9, 9)] * 9] * 2, 1,
                                  table=[(9, 9, 9)], pixel_data=bytes(
                                      (0, 0x40, 0, 0, 0x80, 0, 0, 0))), 2,
         damaged("its pixel at row 0, column 0 (counted from 0 at the top left) uses colour 1, beyond its table of 1 colours")),
        ("beyond-rle.bmp", bmp_bytes([[(9, 9, 9)] * 5] * 2, 8, compression=1,
                                     table=[(9, 9, 9)] * 3, pixel_data=bytes(
                                         (2, 0, 3, 5, 0, 0, 2, 2, 1, 9, 1, 2,
                                          1, 7, 0, 1))),
         2, damaged("its pixel at row 0, column 2 (counted from 0 at the top left) uses colour 9, beyond its table of 3 colours")),
        ("os2-offset.bmp", patched(bmp_bytes([[(9, 9, 9)]], 8, header_size=12),
                                   offset=26), 2,
         damaged("its pixel data starts at byte 26, inside its headers or colour table")),
        # Colour masks that are no channel's.
        ("mask-gap.bmp", bmp_bytes(white, 16, compression=3,
                                   masks=(0xF0F0, 0x0F00, 0x000F)), 2,
         damaged("its red mask 0xF0F0 is not one unbroken run of bits")),
        ("mask-wide.bmp", bmp_bytes(white, 16, compression=3,
                                    masks=(0x7C00, 0x03E0, 0x1F0000),
                                    pixel_data=bytes(4)), 2,
         damaged("its blue mask 0x1F0000 does not fit 16-bit pixels")),
        ("masks8.bmp", patched(grey8, compression=3), 2,
         damaged("colour masks do not go with 8-bit pixels")),
        # Valid kinds that nothing here decodes.
        ("rgb64.bmp", patched(rgb, bpp=64), 2, "{name} is a 64-bit bitmap"
         + SAVE_24),
        ("jpeg.bmp", patched(rgb, compression=4), 2,
         "{name} holds a JPEG image" + SAVE_24),
        ("png.bmp", patched(rgb, compression=5), 2,
         "{name} holds a PNG image" + SAVE_24),
        ("os2-huffman.bmp", patched(bmp_bytes(white, 1, header_size=64),
                                    compression=3), 2,
         "{name} is compressed with OS/2's Huffman 1-D coding" + SAVE_24),
        ("os2-rle24.bmp", patched(bmp_bytes(white, 24, header_size=64),
                                  compression=4), 2,
         "{name} is 24-bit run-length compressed" + SAVE_24),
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
