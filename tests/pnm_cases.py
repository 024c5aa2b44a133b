"""netpbm files of every kind the tool reads, written by the tests from the
format's rules, with the header laid out in every way the format allows;
and damaged files, each with the line it must be refused with. Shared by
the end-to-end tests and the fuzzer's seed corpus."""

import random

from pnm_reference import scale

WIDTHS = (1, 3, 5, 17)
HEIGHTS = (1, 2)
MAXVALS = (1, 15, 100, 255, 256, 1000, 65535)
PAM_TYPES = {"GRAYSCALE": 1, "GRAYSCALE_ALPHA": 2, "RGB": 3, "RGB_ALPHA": 4}

# Header layouts: how the fields are separated. The first is the usual one.
LAYOUTS = (
    ("lines", [b"\n", b"\n", b"\n"]),
    ("comments", [b"\n# after the magic number\n", b" # between\n",
                  b"\n#\t a comment line\r\n"]),
    ("crlf", [b"\r\n", b"\r\n", b"\r\n"]),
    # Every blank the format names. netpbm and ImageMagick refuse a VT
    # next to another blank, so they give no second opinion on this one.
    ("tabs", [b"\t", b"\t\t", b"\v\f "]),
    ("one line", [b" ", b" ", b" "]),
)


def classic(kind, width, height, maxval, samples, layout):
    """P1 to P6 holding samples (row by row, channel by channel)."""
    gaps = layout
    header = b"P%d%s%d%s%d" % (kind, gaps[0], width, gaps[1], height)
    if kind not in (1, 4):
        header += b"%s%d" % (gaps[2], maxval)
    header += b"\n"
    if kind == 1:
        # Bits as they come, a row a line, without blanks between them.
        text = b"\n".join(
            b"".join(b"0" if s else b"1"
                     for s in samples[y * width:(y + 1) * width])
            for y in range(height))
        return header + text + b"\n"
    if kind in (2, 3):
        return header + b" ".join(b"%d" % s for s in samples) + b"\n"
    if kind == 4:
        stride = (width + 7) // 8
        raster = bytearray(stride * height)
        for y in range(height):
            for x in range(width):
                if not samples[y * width + x]:  # 0 is black: a set bit
                    raster[y * stride + x // 8] |= 0x80 >> (x % 8)
        return header + bytes(raster)
    size = 2 if maxval > 255 else 1
    return header + b"".join(s.to_bytes(size, "big") for s in samples)


def pam(width, height, depth, maxval, samples, tuple_type, comments=False):
    lines = [b"P7"]
    if comments:
        lines.append(b"# written by the tests")
    lines += [b"WIDTH %d" % width, b"HEIGHT %d" % height, b"DEPTH %d" % depth,
              b"MAXVAL %d" % maxval]
    if tuple_type:
        lines.append(b"TUPLTYPE " + tuple_type.encode())
    lines.append(b"ENDHDR")
    size = 2 if maxval > 255 else 1
    return b"\n".join(lines) + b"\n" + b"".join(
        s.to_bytes(size, "big") for s in samples)


def expected_rows(width, height, depth, maxval, samples, colour, bilevel):
    top = 1 if bilevel else maxval
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            pixel = samples[(y * width + x) * depth:][:depth]
            rgb = pixel[:3] if colour else [pixel[0]] * 3
            row.append(tuple(scale(v, top) for v in rgb))
        rows.append(row)
    return rows


# ImageMagick rounds a sample that falls exactly halfway between two 8-bit
# values down (50 of 100 gives 127, 32768 of 65535 gives 127); the rule,
# and netpbm, round it up. With these maxvals no sample falls halfway.
IMAGEMAGICK_AGREES = (1, 15, 255)


def variants():
    """(file name, rows of pixels, file bytes): every kind at every size and
    maxval, each in one of the header layouts."""
    rng = random.Random(16)
    cases = []
    extension = {1: "pbm", 2: "pgm", 3: "ppm", 4: "pbm", 5: "pgm", 6: "ppm"}
    n = 0
    for width in WIDTHS:
        for height in HEIGHTS:
            for kind in (1, 4):
                samples = [rng.randrange(2) for _ in range(width * height)]
                name, gaps = LAYOUTS[n % len(LAYOUTS)]
                n += 1
                cases.append((
                    "p%d_%dx%d_%s.bmp.%s" % (kind, width, height,
                                             name.replace(" ", ""),
                                             extension[kind]),
                    expected_rows(width, height, 1, 1, samples, False, True),
                    classic(kind, width, height, 1, samples, gaps)))
            for maxval in MAXVALS:
                for kind in (2, 3, 5, 6):
                    depth = 3 if kind in (3, 6) else 1
                    samples = [rng.randrange(maxval + 1)
                               for _ in range(width * height * depth)]
                    name, gaps = LAYOUTS[n % len(LAYOUTS)]
                    n += 1
                    cases.append((
                        "p%d_%dx%d_m%d_%s.bmp.%s" % (
                            kind, width, height, maxval,
                            name.replace(" ", ""), extension[kind]),
                        expected_rows(width, height, depth, maxval, samples,
                                      depth == 3, False),
                        classic(kind, width, height, maxval, samples, gaps)))
                for tuple_type, depth in PAM_TYPES.items():
                    samples = [rng.randrange(maxval + 1)
                               for _ in range(width * height * depth)]
                    n += 1
                    cases.append((
                        "p7_%dx%d_m%d_%s.bmp.pam" % (width, height, maxval,
                                                     tuple_type.lower()),
                        expected_rows(width, height, depth, maxval, samples,
                                      depth >= 3, False),
                        pam(width, height, depth, maxval, samples, tuple_type,
                            comments=n % 2 == 0)))
            samples = [rng.randrange(2) for _ in range(width * height)]
            cases.append((
                "p7_%dx%d_bw.bmp.pam" % (width, height),
                expected_rows(width, height, 1, 1, samples, False, False),
                pam(width, height, 1, 1, samples, "BLACKANDWHITE")))
    return cases


def _above(row, column, value, maxval):
    return ("its pixel at row %d, column %d (counted from 0 at the top left) has a sample of %d, above its maxval of %d" %
            (row, column, value, maxval))


def refusals():
    """(file name, file bytes, what the line says after "is a damaged
    image: ")."""
    return [
        ("cut.bmp.ppm", b"P6\n3 2", "the file ends inside its header"),
        ("nomaxval.bmp.pgm", b"P5\n3 2\n", "the file ends inside its header"),
        ("zero.bmp.pgm", b"P5\n3 2\n0\n" + bytes(6),
         "its maxval of 0 is not from 1 to 65535"),
        ("big.bmp.pgm", b"P5\n3 2\n65536\n" + bytes(12),
         "its maxval of 65536 is not from 1 to 65535"),
        ("empty.bmp.ppm", b"P6\n0 2\n255\n" + bytes(6),
         "its size is 0 x 2 pixels"),
        ("short.bmp.ppm", b"P6\n3 2\n255\n" + bytes(17),
         "its header claims 3 x 2 pixels, more than the file holds"),
        ("short16.bmp.pgm", b"P5\n2 2\n1000\n" + bytes(7),
         "its header claims 2 x 2 pixels, more than the file holds"),
        ("shortbits.bmp.pbm", b"P4\n9 2\n" + bytes(3),
         "its header claims 9 x 2 pixels, more than the file holds"),
        ("above.bmp.pgm", b"P5\n3 2\n15\n" + bytes((0, 1, 2, 3, 16, 5)),
         _above(1, 1, 16, 15)),
        ("above16.bmp.ppm", b"P6\n1 1\n1000\n" + bytes((0, 0, 3, 233, 0, 0)),
         _above(0, 0, 1001, 1000)),
        ("aboveplain.bmp.ppm", b"P3\n2 1\n100\n1 2 3 4 5 101\n",
         _above(0, 1, 101, 100)),
        ("plaincut.bmp.pgm", b"P2\n3 2\n255\n1 2 3 4 5     \n",
         "its pixel data ends before its last pixel"),
        ("plainjunk.bmp.pgm", b"P2\n2 1\n255\n1 x\n",
         "its pixel data holds a character that is not a sample"),
        ("bits.bmp.pbm", b"P1\n2 1\n0 2\n",
         "its pixel data holds a character that is not a sample"),
        ("noblank.bmp.pgm", b"P5\n1 1\n255x\0",
         "its header does not end with a blank"),
        ("pamcut.bmp.pam", b"P7\nWIDTH 1\nHEIGHT 1\n",
         "the file ends inside its header"),
        ("pamdepth.bmp.pam",
         b"P7\nWIDTH 1\nHEIGHT 1\nDEPTH 2\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n"
         + bytes(2), "its tuple type RGB does not have a depth of 2"),
        ("pamkind.bmp.pam",
         b"P7\nWIDTH 1\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\nTUPLTYPE CMYK\nENDHDR\n"
         + bytes(1), "its tuple type CMYK is not one that can be converted"),
        ("pamnowidth.bmp.pam",
         b"P7\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\nENDHDR\n" + bytes(1),
         "its header has no WIDTH"),
        ("word.bmp.pgm", b"P5\nthree 2\n255\n" + bytes(6),
         "its header holds something that is not a number"),
        ("glued.bmp.pgm", b"P5x3 2\n255\n" + bytes(6),
         "its magic number P5 is not followed by a blank"),
        ("pamword.bmp.pam",
         b"P7\nWIDTH one\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\nENDHDR\n" + bytes(1),
         "its WIDTH is not a number"),
        ("pamline.bmp.pam",
         b"P7\nWIDTH 1\nHEIGHT 1\nCOLOURS 3\nDEPTH 1\nMAXVAL 255\nENDHDR\n"
         + bytes(1), "its header has a line that is not a PAM header's"),
        ("pamfive.bmp.pam",
         b"P7\nWIDTH 1\nHEIGHT 1\nDEPTH 5\nMAXVAL 255\nENDHDR\n" + bytes(5),
         "its depth of 5 samples is not grey or colour"),
    ]
