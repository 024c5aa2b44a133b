#!/usr/bin/env python3
"""Runs quorvel-fit as a user does: its sprites against the rule worked out
here (tests/looks.py: the cells' looks and CIEDE2000), its bitmaps through
the real quorvel, which must give back the same sprite byte for byte, and
its refusals, each with its line and nothing written.

Usage: fit_test.py QUORVEL_FIT QUORVEL [EMULATOR] [unittest arguments]
"""

import os
import random
import resource
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bitmaps  # noqa: E402
import hostile_pictures  # noqa: E402
import images  # noqa: E402
import looks  # noqa: E402
from bitmaps import GLYPHS, PALETTE_RGB  # noqa: E402
from reachable import EVERY_CELL, REACHABLE, REFERENCE  # noqa: E402
from pillow_python import pillow_python  # noqa: E402
import tool_under_test  # noqa: E402

FIT = QUORVEL = None
EMULATOR = []
if __name__ == "__main__":
    FIT = os.path.abspath(sys.argv.pop(1))
    QUORVEL = os.path.abspath(sys.argv.pop(1))
    if len(sys.argv) > 1 and os.path.isfile(sys.argv[1]) and \
            os.access(sys.argv[1], os.X_OK):
        EMULATOR = [sys.argv.pop(1)]
WINDOWS = bool(FIT) and FIT.lower().endswith(".exe")
USAGE = (b"usage: quorvel-fit PICTURE... [FOLDER | OUTPUT.spr | OUTPUT.bmp]\n"
         b"         [--width COLUMNS] [--height ROWS] [--cell WxH]\n"
         b"         [--dither none|diffusion] [--dither-intensity 0-1] [--bitmap-cells]\n"
         b"         [--background RRGGBB] [--console NAME] [--tiles WxH]\n"
         b"         [--tile-margin N] [--tile-spacing N] [--empty-tiles] [--frames]\n"
         b"         [--force]\n"
         b"       quorvel-fit --chart FOLDER [--force]\n"
         b"       quorvel-fit --read-chart SCREENSHOT... LOOKS.txt [--force]")
FILES = b"Give a picture, or several.\n" + USAGE


def cells_of(sprite):
    width, height = struct.unpack_from("<HH", sprite)
    shade = {glyph: s for s, glyph in GLYPHS.items()}
    return [[(sprite[4 + 4 * (y * width + x) + 2],
              shade[sprite[4 + 4 * (y * width + x)]]) for x in range(width)]
            for y in range(height)]


def error_line(message):
    line = b"quorvel-fit ERROR: " + message + b"\n"
    return line.replace(b"\n", b"\r\n") if WINDOWS else line


def random_picture(width, height, seed):
    rng = random.Random(seed)
    return [[tuple(rng.randrange(256) for _ in range(3)) for _ in range(width)]
            for _ in range(height)]


class FitTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvel-fit-")
        self.addCleanup(shutil.rmtree, self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def put(self, name, content):
        with open(self.path(name), "wb") as f:
            f.write(content)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def run_program(self, program, *args):
        done = subprocess.run(EMULATOR + [program, *args], cwd=self.dir,
                              capture_output=True, timeout=300,
                              env=dict(os.environ, LANG="C.UTF-8"))
        return done.returncode, done.stdout, done.stderr

    def fit(self, picture, *options, note=b""):
        """The sprite quorvel-fit writes for the picture file, with the
        note on standard error where one is given."""
        # The last one goes first: quorvel-fit writes over nothing unasked.
        if os.path.exists(self.path("out.spr")):
            os.remove(self.path("out.spr"))
        if note and WINDOWS:
            note = note.replace(b"\n", b"\r\n")
        self.assertEqual(self.run_program(FIT, picture, "out.spr", *options),
                         (0, b"", note), options)
        return self.read("out.spr")

    def fit_bitmap_cells(self, picture, *options):
        """The sprite quorvel-fit writes for the picture file from the
        cells a bitmap can give, which its bitmap must give back through
        quorvel."""
        sprite = self.fit(picture, "--bitmap-cells", *options)
        # The last bitmap and its sprite go first: quorvel-fit writes over
        # no bitmap without --force.
        for name in ("back.bmp", "back.spr"):
            if os.path.exists(self.path(name)):
                os.remove(self.path(name))
        self.assertEqual(self.run_program(FIT, picture, "back.bmp", *options),
                         (0, b"", b""), options)
        self.assertEqual(self.run_program(QUORVEL, "back.bmp"), (0, b"", b""))
        self.assertEqual(self.read("back.spr"), sprite, options)
        return sprite

    def assert_refused(self, args, status, line):
        before = sorted(os.listdir(self.dir)), [
            self.read(n) for n in sorted(os.listdir(self.dir))
            if os.path.isfile(self.path(n))]
        self.assertEqual(self.run_program(FIT, *args), (status, b"", line),
                         args)
        after = sorted(os.listdir(self.dir)), [
            self.read(n) for n in sorted(os.listdir(self.dir))
            if os.path.isfile(self.path(n))]
        self.assertEqual(after, before, args)


def one_pixel_a_cell(rows):
    """The options for a sprite of as many cells as rows has pixels."""
    return ["--width", str(len(rows[0])), "--height", str(len(rows))]


class Choice(FitTest):
    def test_each_pixel_gets_the_cell_that_looks_nearest(self):
        rows = random_picture(12, 9, 1)
        rows.append(PALETTE_RGB[:12])
        rows.append([(v, v, v) for v in range(0, 256, 23)])
        self.put("p.bmp", bitmaps.bmp_bytes(rows))
        # A Windows Terminal scheme too, whose colours come in another order
        # and repeat: cells of different attributes look alike, and the
        # tie rule chooses among them.
        for console in ("classic", "campbell", "one-half-dark"):
            with self.subTest(console):
                options = ["--console", console] + one_pixel_a_cell(rows)
                # A sprite from all 1,024 cells, or the 174 a bitmap gives.
                self.assertEqual(
                    cells_of(self.fit("p.bmp", *options)),
                    [[EVERY_CELL[console](rgb) for rgb in row]
                     for row in rows])
                self.assertEqual(
                    cells_of(self.fit_bitmap_cells("p.bmp", *options)),
                    [[REFERENCE[console](rgb) for rgb in row]
                     for row in rows])

    def test_a_picture_in_bitmap_looks_gives_one_sprite_either_way(self):
        # Every look a bitmap's cell has, on each console: the cell of
        # all 1,024 that shows it is the bitmap's own.
        for console in ("classic", "campbell", "one-half-dark"):
            shown = sorted({looks.look(*cell, console) for cell in REACHABLE})
            rows = [shown[i:i + 16] for i in range(0, len(shown), 16)]
            rows[-1] += [rows[-1][-1]] * (16 - len(rows[-1]))
            self.put("p.bmp", bitmaps.bmp_bytes(rows))
            with self.subTest(console):
                options = ["--console", console] + one_pixel_a_cell(rows)
                self.assertEqual(self.fit("p.bmp", *options),
                                 self.fit_bitmap_cells("p.bmp", *options))

    def test_only_cells_that_convert_back(self):
        rows = random_picture(16, 16, 2)
        self.put("p.bmp", bitmaps.bmp_bytes(rows))
        for options in ((), ("--dither", "diffusion"),
                        ("--dither", "diffusion", "--console", "campbell")):
            with self.subTest(options):
                sprite = self.fit_bitmap_cells("p.bmp", *options)
                for row in cells_of(sprite):
                    for cell in row:
                        self.assertIn(cell, REACHABLE)

    def test_grey_pictures_are_grey(self):
        greys = [[(x * 37 + y * 11) % 256 for x in range(7)] for y in range(3)]
        self.put("g.bmp.pgm", b"P5\n7 3\n255\n" +
                 bytes(v for row in greys for v in row))
        self.put("g.bmp", bitmaps.bmp_bytes([[(v, v, v) for v in row]
                                             for row in greys]))
        self.assertEqual(self.fit("g.bmp.pgm"), self.fit("g.bmp"))

    def test_diffusion_leaves_a_flat_area_of_a_look_clean(self):
        # Grey 128 is dark grey's full block exactly, a lime green on a
        # black ground is a bright green's full block: no speckle.
        rows = [[(128, 128, 128)] * 12] * 6 + \
            [[(0, 0, 0)] * 4 + [(0, 255, 0)] * 4 + [(0, 0, 0)] * 4] * 6
        self.put("flat.bmp", bitmaps.bmp_bytes(rows))
        diffused = self.fit("flat.bmp", "--dither", "diffusion",
                            *one_pixel_a_cell(rows))
        self.assertEqual(cells_of(diffused),
                         [[EVERY_CELL["classic"](rgb) for rgb in row]
                          for row in rows])
        self.assertEqual(cells_of(diffused)[0][0], (0x08, 3))

    def test_diffusion_comes_nearer_from_a_distance(self):
        # A colour no cell shows: from a distance the diffused cells add up
        # to nearer it than the one nearest cell everywhere does.
        colour = (70, 130, 190)
        self.put("flat.bmp", bitmaps.bmp_bytes([[colour] * 32] * 32))
        size = ["--width", "32", "--height", "32"]
        plain = cells_of(self.fit("flat.bmp", *size))
        diffused = cells_of(self.fit("flat.bmp", "--dither", "diffusion",
                                     *size))
        self.assertEqual(len({c for row in plain for c in row}), 1)
        self.assertGreater(len({c for row in diffused for c in row}), 1)

        def seen(cells):
            light = [0.0, 0.0, 0.0]
            for row in cells:
                for cell in row:
                    for c, v in enumerate(looks.look(*cell)):
                        light[c] += looks.linear(v) / (32 * 32)
            return looks.lab(tuple(looks.encoded(v) for v in light))
        target = looks.lab(colour)
        self.assertLess(looks.ciede2000(target, seen(diffused)),
                        looks.ciede2000(target, seen(plain)) / 2)


class SchemeFiles(FitTest):
    """A colour scheme file as Windows Terminal keeps one: its colours by
    name, which the console takes in attribute order."""

    # Sixteen colours all different, so that each must land where its
    # name says.
    COLOURS = {name: "#%02x%02x%02x" % (20 + 14 * i, 200 - 11 * i, 40 + 7 * i)
               for i, name in enumerate(looks.ATTRIBUTE_ORDER)}

    def scheme(self, name, colours):
        return dict(colours, name=name)

    def test_every_cell_on_a_scheme_of_the_users(self):
        import json
        import reachable
        looks.CONSOLES["file"] = [tuple(bytes.fromhex(self.COLOURS[n][1:]))
                                  for n in looks.ATTRIBUTE_ORDER]
        self.addCleanup(looks.CONSOLES.pop, "file")
        every = reachable.Reference("file", every=True)
        rows = random_picture(10, 8, 3)
        self.put("p.bmp", bitmaps.bmp_bytes(rows))
        self.put("mine.json", json.dumps(self.scheme("Mine", self.COLOURS),
                                         indent=2).encode())
        size = one_pixel_a_cell(rows)
        sprite = self.fit("p.bmp", "--console", "mine.json", *size)
        self.assertEqual(cells_of(sprite),
                         [[every(rgb) for rgb in row] for row in rows])
        # The same scheme in a settings.json, with comments and another
        # scheme beside it, named after the file; colours as #RGB too.
        short = {name: "#%x%x%x" % (i, 15 - i, i // 2)
                 for i, name in enumerate(looks.ATTRIBUTE_ORDER)}
        self.put("settings.json", (
            "// Windows Terminal's settings\n" + json.dumps({
                "profiles": {},
                "schemes": [self.scheme("Short", short),
                            self.scheme("Mine", self.COLOURS)]})).encode())
        self.assertEqual(self.fit("p.bmp", "--console", "settings.json:mine",
                                  *size), sprite)
        self.put("short.json", json.dumps(self.scheme("Short", short)).encode())
        self.assertEqual(
            self.fit("p.bmp", "--console", "settings.json:Short", *size),
            self.fit("p.bmp", "--console", "short.json", *size))

    def test_scheme_files_that_cannot_be_taken(self):
        import json
        colours = dict(self.COLOURS)
        missing = dict(colours)
        del missing["brightPurple"]
        self.put("p.bmp", bitmaps.bmp_bytes([[(1, 2, 3)]]))
        cases = [
            ("two.json", json.dumps({"schemes": [
                self.scheme("One", colours), self.scheme("Two", colours)]}),
             "two.json", b"two.json holds 2 colour schemes: name one after the file, as in two.json:One."),
            ("two.json", None, "two.json:Three",
             b"two.json has no colour scheme named Three: it has One, Two."),
            ("missing.json", json.dumps(missing), "missing.json",
             b"missing.json: its colour scheme has no \"brightPurple\" colour."),
            ("bad.json", json.dumps(dict(colours, red="red")), "bad.json",
             b"bad.json: its colour scheme's \"red\" is \"red\", not a colour such as \"#0C0C0C\"."),
            ("cut.json", '{"black": "#000000",', "cut.json",
             b"cut.json is not a colour scheme file: its JSON is broken at byte 21."),
            ("none.json", '{"profiles": {}}', "none.json",
             b"none.json holds no colour scheme: give a scheme's JSON, as Windows Terminal keeps one, or its settings.json."),
        ]
        for name, content, value, line in cases:
            with self.subTest(value):
                if content is not None:
                    self.put(name, content.encode())
                self.assert_refused(["p.bmp", "s.spr", "--console", value], 1,
                                    error_line(line))
        self.assert_refused(["p.bmp", "s.spr", "--console", "nothere.json"], 1,
                            error_line(b"--console takes classic, campbell, a Windows Terminal scheme's name such as one-half-dark, a colour scheme file or a looks table.\n" + USAGE))


def laid_over(rgb, alpha, background):
    """rgb at opacity alpha (0 to 255) over background, as light adds up."""
    return tuple(looks.encoded(looks.linear(c) * alpha / 255 +
                               looks.linear(b) * (1 - alpha / 255))
                 for c, b in zip(rgb, background))


def pam_bytes(pixels, tuple_type):
    """A PAM of one row of pixels, each its samples."""
    depth = len(pixels[0])
    return (b"P7\nWIDTH %d\nHEIGHT 1\nDEPTH %d\nMAXVAL 255\nTUPLTYPE %s\n"
            b"ENDHDR\n" % (len(pixels), depth, tuple_type) +
            bytes(v for p in pixels for v in p))


def bitmap_with_alpha(pixels):
    """A 32-bit bitmap of one row of (r, g, b, a), with a version 5 header
    whose masks say where the opacity is."""
    data = b"".join(bytes((b, g, r, a)) for r, g, b, a in pixels)
    return bitmaps.bmp_bytes([[p[:3] for p in pixels]], 32, header_size=124,
                             compression=3,
                             masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000),
                             pixel_data=data)


class Transparency(FitTest):
    """A picture's opacity, laid over --background in linear light; quorvel
    itself takes the colours stored under it."""

    PIXELS = [(200, 30, 40, 255), (200, 30, 40, 0), (20, 220, 90, 128),
              (255, 255, 255, 64), (90, 90, 200, 200)]

    def expected(self, pixels, background):
        reference = EVERY_CELL["classic"]
        cells = []
        for *rgb, alpha in pixels:
            cells.append(reference(laid_over(rgb, alpha, background)))
        return [cells]

    def test_each_kind_of_picture_with_opacity(self):
        pixels = self.PIXELS
        pictures = {
            "a.pam": pam_bytes(pixels, b"RGB_ALPHA"),
            "a.bmp": bitmap_with_alpha(pixels),
            "g.pam": pam_bytes([(p[0], p[3]) for p in pixels],
                               b"GRAYSCALE_ALPHA"),
        }
        for background in ((0, 0, 0), (0x20, 0x80, 0xE0)):
            for name, content in pictures.items():
                with self.subTest(name=name, background=background):
                    self.put(name, content)
                    options = [] if background == (0, 0, 0) else [
                        "--background", "%02X%02X%02x" % background]
                    sprite = self.fit(name, *options)
                    grey = name.startswith("g")
                    expected = self.expected(
                        [(p[0], p[0], p[0], p[3]) if grey else p
                         for p in pixels], background)
                    self.assertEqual(cells_of(sprite), expected)

    def test_quorvel_takes_the_colours_under_it(self):
        self.put("a.bmp", bitmap_with_alpha(self.PIXELS))
        self.assertEqual(self.run_program(QUORVEL, "a.bmp"), (0, b"", b""))
        self.assertEqual(self.read("a.spr"), bitmaps.sprite_bytes(
            [[p[:3] for p in self.PIXELS]]))

    @unittest.skipIf(shutil.which("convert") is None or WINDOWS,
                     "needs ImageMagick on PATH")
    def test_a_png_with_opacity(self):
        pixels = self.PIXELS
        self.put("a.png", images.png_samples(
            len(pixels), 1, 8, 6, [v for p in pixels for v in p]))
        sprite = self.fit("a.png", "--background", "FFFFFF")
        self.assertEqual(cells_of(sprite),
                         self.expected(pixels, (255, 255, 255)))


class Size(FitTest):
    def test_sizes_and_proportions(self):
        # picture size, options, the sprite's size in cells, by the rule:
        # rows = max(1, round(columns x height / width x cell w / cell h)).
        cases = [
            ((32, 32), ("--width", "16"), (16, 8)),
            ((32, 32), ("--height", "8"), (16, 8)),
            ((32, 32), ("--width", "16", "--cell", "8x8"), (16, 16)),
            ((100, 50), ("--width", "80"), (80, 20)),
            ((4, 3), ("--width", "2", "--cell", "1x1"), (2, 2)),  # 1.5 up
            ((3, 2), ("--width", "1", "--cell", "1x1"), (1, 1)),
            ((40, 1), ("--width", "3"), (3, 1)),  # 0.0375: at least 1
            ((6, 4), ("--height", "3", "--cell", "2X3"), (7, 3)),  # 6.75
            ((10, 10), ("--width", "7", "--height", "2"), (7, 2)),
        ]
        for (width, height), options, (columns, rows) in cases:
            with self.subTest(size=(width, height), options=options):
                self.put("p.bmp", bitmaps.bmp_bytes(
                    random_picture(width, height, width * height)))
                sprite = self.fit("p.bmp", *options)
                self.assertEqual(struct.unpack_from("<HH", sprite),
                                 (columns, rows))

    def test_the_default_fits_the_console(self):
        # With neither --width nor --height: the largest that keeps the
        # proportions on the cells within 80 x 25 cells and the picture's
        # width. The size alone decides, so blank PBMs stand in.
        cases = [
            ((256, 256), (), (50, 25)),  # an icon
            ((2560, 1600), (), (80, 25)),  # a wallpaper
            ((1600, 2560), (), (31, 25)),  # a tall one: 32 would take 26 rows
            ((32, 32), (), (32, 16)),  # a small sprite, not enlarged
            ((1, 1), (), (1, 1)),  # 1 x 0.5, halves up
            ((3, 1000), (), (1, 25)),  # too tall for one column
            ((100, 10), (), (80, 4)),
            ((64, 64), ("--cell", "8x8"), (25, 25)),
            ((64, 64), ("--cell", "16x8"), (12, 24)),  # 12 x 24, not 13 x 26
        ]
        for (width, height), options, size in cases:
            with self.subTest(size=(width, height), options=options):
                self.put("p.pbm", b"P4\n%d %d\n" % (width, height) +
                         bytes((width + 7) // 8 * height))
                sprite = self.fit("p.pbm", *options)
                self.assertEqual(struct.unpack_from("<HH", sprite), size)

    def test_enlarging_repeats_the_nearest_pixel(self):
        rows = [[PALETTE_RGB[249], PALETTE_RGB[255]],
                [PALETTE_RGB[0], PALETTE_RGB[252]]]
        self.put("p.bmp", bitmaps.bmp_bytes(rows))
        sprite = self.fit("p.bmp", "--width", "5", "--height", "6")
        # New pixel i of n takes old pixel floor((i + 1/2) x old / n).
        expected = [[EVERY_CELL["classic"](rows[(2 * y + 1) * 2 // 12]
                                          [(2 * x + 1) * 2 // 10])
                     for x in range(5)] for y in range(6)]
        self.assertEqual(cells_of(sprite), expected)
        self.assertEqual([c[0] for c in expected[0]],
                         [expected[0][0][0]] * 2 + [expected[0][4][0]] * 3)

    def test_shrinking_averages_the_light_over_each_area(self):
        # Three pixels into two: each new one covers one and a half. In
        # linear light black, white, black make a third of white (156 in
        # sRGB); averaged as sRGB numbers they would make 85. The bitmap's
        # cells, whose looks are far enough apart to allow for stb's
        # rounding.
        self.put("p.bmp", bitmaps.bmp_bytes(
            [[(0, 0, 0), (255, 255, 255), (0, 0, 0)]]))
        sprite = self.fit_bitmap_cells("p.bmp", "--width", "2", "--height", "1")
        reference = REFERENCE["classic"]
        grey = reference((156, 156, 156))
        # The cell holds for a rounding either way.
        self.assertEqual({reference((v, v, v)) for v in (155, 156, 157)},
                         {grey})
        self.assertNotEqual(reference((85, 85, 85)), grey)
        self.assertEqual(cells_of(sprite), [[grey, grey]])
        # Two by two into one: half white, 188.
        self.put("q.bmp", bitmaps.bmp_bytes([[(0, 0, 0), (255, 255, 255)]] * 2))
        sprite = self.fit_bitmap_cells("q.bmp", "--width", "1", "--height", "1")
        self.assertEqual({reference((v, v, v)) for v in (187, 188, 189)},
                         {reference((188, 188, 188))})
        self.assertEqual(cells_of(sprite), [[reference((188, 188, 188))]])


class Refusals(FitTest):
    def test_arguments(self):
        self.put("p.bmp", bitmaps.bmp_bytes([[(1, 2, 3)]]))
        self.put("s.spr", b"the user's own sprite")
        cases = [
            (["--width", "3"], FILES),
            (["p.bmp", "s.spr", "--width", "0"], b"--width takes a number of columns from 1 to 65535.\n" + USAGE),
            (["p.bmp", "s.spr", "--width", "65536"], b"--width takes a number of columns from 1 to 65535.\n" + USAGE),
            (["p.bmp", "s.spr", "--height", "ten"], b"--height takes a number of rows from 1 to 65535.\n" + USAGE),
            (["p.bmp", "s.spr", "--height"], b"--height takes a number of rows from 1 to 65535.\n" + USAGE),
            (["p.bmp", "s.spr", "--cell", "0x5"], b"--cell takes a size such as 8x16 (1 to 256 pixels a side).\n" + USAGE),
            (["p.bmp", "s.spr", "--dither", "ordered"], b"--dither takes none or diffusion.\n" + USAGE),
            (["p.bmp", "s.spr", "--dither-intensity", "0.5"], b"--dither-intensity is for --dither diffusion.\n" + USAGE),
            (["p.bmp", "s.spr", "--dither", "none", "--dither-intensity", "1"], b"--dither-intensity is for --dither diffusion.\n" + USAGE),
            (["p.bmp", "s.spr", "--console", "vga"], b"--console takes classic, campbell, a Windows Terminal scheme's name such as one-half-dark, a colour scheme file or a looks table.\n" + USAGE),
            (["p.bmp", "s.spr", "--background", "##000000"], b"--background takes a colour such as 000000 or #000000.\n" + USAGE),
            (["p.bmp", "s.spr", "--background", "12345G"], b"--background takes a colour such as 000000 or #000000.\n" + USAGE),
            (["p.bmp", "s.spr", "--background="], b"--background takes a colour such as 000000 or #000000.\n" + USAGE),
            (["p.bmp", "s.spr", "--bitmap-cells=yes"], b"Unknown option --bitmap-cells=yes.\n" + USAGE),
            (["p.bmp", "s.spr", "--big"], b"Unknown option --big.\n" + USAGE),
            (["p.bmp", "s.png"], b"s.png: the output's name must end in .spr or .bmp."),
            (["p.bmp", "p.bmp"], b"p.bmp is the picture itself: give the output a name of its own."),
        ]
        for value in ("1.5", "-0.5", "+1", "1e-1", "0,5", ".", "", " 1", "half"):
            cases.append((["p.bmp", "s.spr", "--dither", "diffusion",
                           "--dither-intensity", value],
                          b"--dither-intensity takes a number from 0 to 1, such as 0.75.\n" + USAGE))
        for args, line in cases:
            with self.subTest(args):
                self.assert_refused(args, 1, error_line(line))

    def test_sizes_that_cannot_be_had_are_refused_before_the_work(self):
        self.put("tall.bmp", bitmaps.bmp_bytes([[(9, 9, 9)]] * 2))
        self.put("wide.bmp", bitmaps.bmp_bytes([[(9, 9, 9)] * 2]))
        self.put("dot.bmp", bitmaps.bmp_bytes([[(9, 9, 9)]]))
        for args, line in (
                (["tall.bmp", "t.spr", "--width", "65535", "--cell", "1x1"],
                 b"A sprite of 65535 x 131070 cells is more than a sprite file holds (65535 a side): give a smaller --width, or a --height too."),
                (["wide.bmp", "t.spr", "--height", "40000", "--cell", "1x1"],
                 b"A sprite of 80000 x 40000 cells is more than a sprite file holds (65535 a side): give a smaller --height, or a --width too."),
                # 65535 x 3 bytes a row, 4 bytes a row more, 21846 rows.
                (["dot.bmp", "t.bmp", "--width", "65535", "--height", "21846"],
                 b"A bitmap of 65535 x 21846 cells is more than a bitmap file holds (4 GB): give a smaller --width or --height, or write a .spr.")):
            with self.subTest(args):
                self.assert_refused(args, 1, error_line(line))

    @unittest.skipUnless(tool_under_test.can_replace_meminfo(WINDOWS),
                         "needs root and mount namespaces")
    def test_a_size_the_machine_cannot_hold(self):
        # 8000 x 8000 cells of a sprite take 6 bytes each, and 16 MB more.
        self.put("dot.bmp", bitmaps.bmp_bytes([[(9, 9, 9)]]))
        folder = tempfile.mkdtemp(prefix="quorvel-meminfo-")
        self.addCleanup(shutil.rmtree, folder)
        before = sorted(os.listdir(self.dir))
        self.assertEqual(tool_under_test.run_with_meminfo(
            200 * 1000, folder, [FIT, "dot.bmp", "t.spr", "--width", "8000",
                                 "--height", "8000"], self.dir),
            (2, b"", error_line(b"A sprite of 8000 x 8000 cells needs about 401 MB of memory, more than this machine has free for it: give a smaller --width or --height.")))
        self.assertEqual(sorted(os.listdir(self.dir)), before)

    def test_a_file_of_the_users_only_with_force(self):
        self.put("p.png", images.png_bytes([[(1, 2, 3)]]))
        for output in ("photo.bmp", "PIC.BMP"):
            with self.subTest(output):
                # A picture that is there is never taken for the output,
                # --force or not: the line could mean either.
                self.put(output, b"BM the user's own picture")
                for force in ([], ["--force"]):
                    self.assert_refused(["p.png", output] + force, 1, error_line(
                        output.encode() + b" is a picture that is there "
                        b"already, so it is not taken for the output: give a "
                        b"folder last to convert both pictures (quorvel-fit "
                        b"p.png " + output.encode() + b" .), or remove it "
                        b"first to write it again."))
                # A file that is no picture is the output, with --force.
                self.put(output, b"the user's own notes")
                self.assert_refused(["p.png", output], 1, error_line(
                    output.encode() + b" exists: give --force to replace it."))
                self.assertEqual(self.run_program(FIT, "p.png", output,
                                                  "--force"), (0, b"", b""))
                self.assertNotEqual(self.read(output), b"the user's own notes")
        # So is a sprite, edited by hand perhaps.
        self.put("old.spr", b"an older sprite")
        self.assert_refused(["p.png", "old.spr"], 1, error_line(
            b"old.spr exists: give --force to replace it."))
        self.assertEqual(self.run_program(FIT, "p.png", "old.spr", "--force"),
                         (0, b"", b""))
        self.assertEqual(self.read("old.spr"), self.fit("p.png"))

    @unittest.skipIf(WINDOWS, "POSIX links")
    def test_links_are_followed_before_the_rule(self):
        self.put("p.png", images.png_bytes([[(1, 2, 3)]]))
        self.put("mine.bmp", b"BM the user's own picture")
        # A sprite's name that leads to a file is that file.
        self.put("notes.txt", b"the user's own notes")
        os.symlink("notes.txt", self.path("link.spr"))
        self.assert_refused(["p.png", "link.spr"], 1, error_line(
            b"link.spr exists: give --force to replace it."))
        os.symlink("loop.bmp", self.path("loop.bmp"))
        self.assert_refused(["p.png", "loop.bmp"], 1, error_line(
            b"loop.bmp cannot be written: Too many levels of symbolic links."))
        # A link to a sprite: the sprite it leads to is replaced.
        self.put("real.spr", b"an older sprite")
        os.symlink("real.spr", self.path("to-real.spr"))
        self.assertEqual(self.run_program(FIT, "p.png", "to-real.spr",
                                          "--force"), (0, b"", b""))
        self.assertTrue(os.path.islink(self.path("to-real.spr")))
        self.assertEqual(self.read("real.spr"), self.fit("p.png"))

    @unittest.skipIf(WINDOWS, "POSIX links")
    def test_the_picture_under_another_name(self):
        self.put("p.bmp", bitmaps.bmp_bytes([[(1, 2, 3)]]))
        os.link(self.path("p.bmp"), self.path("hard.bmp"))
        os.symlink("p.bmp", self.path("soft.spr"))
        for name in ("hard.bmp", "soft.spr"):
            self.assert_refused(["p.bmp", name], 1, error_line(
                name.encode() + b" is the picture itself: give the output a name of its own."))

    def test_pictures_that_cannot_be_read(self):
        self.put("d.bmp", bitmaps.patched(bitmaps.bmp_bytes([[(0, 0, 0)]]),
                                          header_size=41))
        self.assert_refused(["d.bmp", "d.spr"], 2, error_line(
            b"d.bmp is a damaged bitmap: its header size of 41 bytes is not a bitmap's."))
        self.put("j.dat", b"just words")
        self.assert_refused(["j.dat", "j.spr"], 2, error_line(
            b"j.dat is not an image that can be converted: save it as a bitmap, PNG, JPEG, GIF, TIFF or PNM file."))


class ManyPictures(FitTest):
    """Several pictures in one run: each into its own sprite, every one
    tried, one line for each failure, the first failure's status."""

    def setUp(self):
        super().setUp()
        self.pictures = {}
        for i, name in enumerate(("a.png", "b.png", "my pic.png",
                                  "caf\u00e9.png")):
            self.pictures[name] = images.png_bytes(random_picture(5, 4, 40 + i))
            self.put(name, self.pictures[name])
        # One alone, as each must come out.
        self.alone = {}
        for name in self.pictures:
            self.alone[name] = self.fit(name)
        os.remove(self.path("out.spr"))

    def assert_run(self, args, status, lines, written):
        before = {n for n in os.listdir(self.dir)}
        expected_err = b"".join(error_line(line) for line in lines)
        self.assertEqual(self.run_program(FIT, *args), (status, b"", expected_err),
                         args)
        for output, picture in written.items():
            self.assertEqual(self.read(output), self.alone[picture],
                             (args, output))
        made = {n for n in os.listdir(self.dir)} - before
        self.assertEqual(made, {o.split("/")[0] for o in written} - before, args)

    def test_forms_of_the_command_line(self):
        os.mkdir(self.path("out"))
        cases = [
            # Dropped on the program: each beside it.
            (["a.png", "b.png"], 0, [], {"a.spr": "a.png", "b.spr": "b.png"}),
            (["my pic.png", "caf\u00e9.png"], 0, [],
             {"my pic.spr": "my pic.png", "caf\u00e9.spr": "caf\u00e9.png"}),
            # A folder last: into it, whatever the pictures' folders.
            (["a.png", "b.png", "my pic.png", "out"], 0, [],
             {"out/a.spr": "a.png", "out/b.spr": "b.png",
              "out/my pic.spr": "my pic.png"}),
            (["caf\u00e9.png", "out/"], 0, [], {"out/caf\u00e9.spr": "caf\u00e9.png"}),
        ]
        for args, status, lines, written in cases:
            with self.subTest(args=args):
                self.assert_run(args, status, lines, written)
                for output in written:
                    os.remove(self.path(output))

    def test_every_picture_is_tried_and_each_failure_named(self):
        self.put("tall.png", images.png_bytes([[(9, 9, 9)]] * 4))
        self.put("b.spr", b"a sprite edited by hand")
        missing = b"missing.png cannot be read: No such file or directory."
        tall = (b"tall.png: A sprite of 65535 x 131070 cells is more than a "
                b"sprite file holds (65535 a side): give a smaller --width, or "
                b"a --height too.")
        # The first failure's status: 2 for a picture that cannot be read,
        # 1 for a sprite not written.
        self.assert_run(["missing.png", "a.png", "b.png", "my pic.png"], 2,
                        [missing, b"b.png: b.spr exists: give --force to replace it."],
                        {"a.spr": "a.png", "my pic.spr": "my pic.png"})
        self.assertEqual(self.read("b.spr"), b"a sprite edited by hand")
        os.remove(self.path("a.spr"))
        os.remove(self.path("my pic.spr"))
        self.assert_run(["tall.png", "missing.png", "gone.png", "--width",
                         "65535"], 1,
                        [tall, missing, missing.replace(b"missing", b"gone")],
                        {})
        # --force replaces what is there; a second picture of the same
        # sprite's name does not replace the first's.
        self.put("a.jpg", self.pictures["b.png"])  # a PNG, by its content
        self.assert_run(["a.png", "b.png", "a.jpg", "--force"], 1,
                        [b"a.jpg: a.spr is written by another picture of this run: "
                         b"give a folder for each, or rename one of the "
                         b"pictures."], {"a.spr": "a.png", "b.spr": "b.png"})

    def test_lines_in_the_order_of_the_pictures(self):
        # The first fails last, at the end of a large picture cut short.
        big = images.png_bytes(random_picture(900, 600, 7))
        self.put("cut.png", big[:len(big) * 9 // 10])
        self.assert_run(["cut.png", "missing.png", "a.png"], 2, [
            b"cut.png is a damaged PNG image: the file ends before its image "
            b"does.",
            b"missing.png cannot be read: No such file or directory."],
            {"a.spr": "a.png"})

    @unittest.skipIf(WINDOWS, "a pseudo-terminal")
    def test_progress_on_a_terminal_only(self):
        import pty
        gradient = [[(x % 256, (7 * x + y) % 256, y % 256) for x in range(600)]
                    for y in range(300)]
        names = ["g%d.png" % i for i in range(8)]
        for name in names:
            self.put(name, images.png_bytes(gradient))
        args = names + ["--width", "1200", "--dither", "diffusion", "--force"]
        for ci in ("", "1"):
            with self.subTest(ci=ci):
                master, slave = pty.openpty()
                run = subprocess.Popen(
                    EMULATOR + [FIT] + args, cwd=self.dir,
                    stdout=subprocess.DEVNULL, stderr=slave,
                    env=dict(os.environ, CI=ci))
                os.close(slave)
                shown = b""
                while True:
                    try:
                        data = os.read(master, 4096)
                    except OSError:
                        break
                    if not data:
                        break
                    shown += data
                os.close(master)
                self.assertEqual(run.wait(timeout=300), 0)
                if ci:
                    self.assertEqual(shown, b"")
                    continue
                # One line, updated in place, and gone at the end.
                self.assertIn(b"quorvel-fit: 0 of 8 done, at g", shown)
                parts = shown.split(b"\r")
                self.assertEqual(parts[-1], b"")
                self.assertEqual(parts[-2].strip(b" "), b"")
                self.assertNotIn(b"\n", shown)

    def test_a_pipe_among_many_needs_a_name(self):
        self.assert_refused(["-", "a.png"], 1, error_line(
            b"Give the output's name after -: a picture that comes through a "
            b"pipe has no name to put its sprite beside."))


def rgba_png(rows):
    """An 8-bit RGBA PNG of rows of (r, g, b, a)."""
    return images.png_samples(len(rows[0]), len(rows), 8, 6,
                              [v for row in rows for p in row for v in p])


class Tiles(FitTest):
    """--tiles: a sheet cut as tile editors cut one, each tile fitted as a
    picture of its own."""

    def sheet(self, tile, counts, margin, spacing, pixel):
        """A sheet's RGBA rows: pixel(row, column, x, y) inside each tile,
        a loud colour in the margin and spacing, which no tile may show."""
        (w, h), (columns, rows) = tile, counts
        width = 2 * margin + columns * w + (columns - 1) * spacing
        height = 2 * margin + rows * h + (rows - 1) * spacing
        out = [[(255, 0, 255, 255)] * width for _ in range(height)]
        for r in range(rows):
            for c in range(columns):
                for y in range(h):
                    for x in range(w):
                        out[margin + r * (h + spacing) + y][
                            margin + c * (w + spacing) + x] = pixel(r, c, x, y)
        return out

    def alone(self, rows, *options):
        self.put("alone.png", rgba_png(rows))
        return self.fit("alone.png", *options)

    def test_each_tile_is_the_sprite_of_that_tile_alone(self):
        rng = random.Random(35)
        colours = {}

        def pixel(r, c, x, y):
            return colours.setdefault((r, c, x, y), tuple(
                rng.randrange(256) for _ in range(3)) + (255,))
        for margin, spacing, options in ((0, 0, []), (2, 3, []),
                                         (1, 0, ["--dither", "diffusion"])):
            with self.subTest(margin=margin, spacing=spacing, options=options):
                rows = self.sheet((6, 5), (3, 2), margin, spacing, pixel)
                self.put("sheet.png", rgba_png(rows))
                self.assertEqual(self.run_program(
                    FIT, "sheet.png", "--tiles", "6x5", "--tile-margin",
                    str(margin), "--tile-spacing", str(spacing), "--force",
                    *options), (0, b"", b""))
                for r in range(2):
                    for c in range(3):
                        tile = [[pixel(r, c, x, y) for x in range(6)]
                                for y in range(5)]
                        self.assertEqual(
                            self.read("sheet-%02d-%02d.spr" % (r + 1, c + 1)),
                            self.alone(tile, *options), (r, c))
                self.assertFalse(os.path.exists(self.path("sheet-03-01.spr")))

    def test_wholly_clear_tiles_are_left_out_unless_asked_for(self):
        def pixel(r, c, x, y):
            if (r, c) in ((0, 1), (1, 0)):
                return (10, 20, 30, 0)  # clear, whatever its colour
            return (40 * c, 90, 200, 255 if x else 128)
        self.put("sheet.png", rgba_png(self.sheet((4, 4), (2, 2), 0, 0, pixel)))
        self.assertEqual(self.run_program(FIT, "sheet.png", "--tiles", "4x4"), (
            0, b"", b"sheet.png: 2 wholly clear tiles left out, the first at "
            b"row 1, column 2 (--empty-tiles keeps them).\n".replace(
                b"\n", b"\r\n" if WINDOWS else b"\n")))
        self.assertEqual(sorted(n for n in os.listdir(self.dir)
                                if n.endswith(".spr")),
                         ["sheet-01-01.spr", "sheet-02-02.spr"])
        self.assertEqual(self.run_program(FIT, "sheet.png", "--tiles", "4x4",
                                          "--empty-tiles", "--force"),
                         (0, b"", b""))
        self.assertEqual(self.read("sheet-01-02.spr"),
                         self.alone([[(10, 20, 30, 0)] * 4] * 4))

    def test_into_a_named_output_or_a_folder(self):
        pixel = lambda r, c, x, y: (60 * r, 60 * c, 9 * x, 255)  # noqa: E731
        self.put("sheet.png", rgba_png(self.sheet((3, 3), (2, 1), 0, 0, pixel)))
        os.mkdir(self.path("out"))
        self.assertEqual(self.run_program(FIT, "sheet.png", "out/ship.bmp",
                                          "--tiles", "3x3"), (0, b"", b""))
        self.assertEqual(self.run_program(FIT, "sheet.png", "out", "--tiles",
                                          "3x3"), (0, b"", b""))
        self.assertEqual(sorted(os.listdir(self.path("out"))), [
            "sheet-01-01.spr", "sheet-01-02.spr", "ship-01-01.bmp",
            "ship-01-02.bmp"])

    def test_refusals(self):
        self.put("sheet.png", rgba_png([[(1, 2, 3, 255)] * 18] * 12))
        for args, line in [
            (["--tiles", "5x4"], b"sheet.png is 18 x 12 pixels, which tiles of "
             b"5 x 4 with a margin of 0 and a spacing of 0 do not fill evenly: "
             b"give the sheet's own tile size, margin and spacing."),
            (["--tiles", "4x4", "--tile-margin", "1"], b"sheet.png is 18 x 12 "
             b"pixels, which tiles of 4 x 4 with a margin of 1 and a spacing "
             b"of 0 do not fill evenly: give the sheet's own tile size, margin "
             b"and spacing."),
            (["--tiles", "4"], b"--tiles takes a tile's size in pixels such as "
             b"16x16 (1 to 65535 a side).\n" + USAGE),
            (["--tile-spacing", "2"], b"--tile-margin, --tile-spacing and "
             b"--empty-tiles are for --tiles.\n" + USAGE),
        ]:
            with self.subTest(args=args):
                self.assert_refused(["sheet.png"] + args, 1, error_line(line))


def gif_data(indices):
    """LZW data sub-blocks for 8-bit indices, every code a literal: a clear
    code before the table would widen the codes past nine bits."""
    clear, end = 256, 257
    codes = []
    for start in range(0, len(indices), 250):
        codes.append(clear)
        codes += indices[start:start + 250]
    codes.append(end)
    bits = "".join(format(code, "09b")[::-1] for code in codes)
    bits += "0" * (-len(bits) % 8)
    data = bytes(int(bits[i:i + 8][::-1], 2) for i in range(0, len(bits), 8))
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255]
                      for i in range(0, len(data), 255))
    return b"\x08" + blocks + b"\x00"


def gif_animation(width, height, palette, frames, loops=None):
    """A GIF89a: frames of (left, top, width, height, indices, disposal,
    transparent or None, delay in hundredths, local palette or None)."""
    table = lambda colours: bytes(c for rgb in colours for c in rgb)  # noqa: E731
    out = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0)
    out += table(palette)
    if loops is not None:
        out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01" + struct.pack("<H", loops) + b"\x00"
    for left, top, w, h, indices, disposal, transparent, delay, local in frames:
        flags = disposal << 2 | (1 if transparent is not None else 0)
        out += b"\x21\xf9\x04" + struct.pack("<BHB", flags, delay,
                                              transparent or 0) + b"\x00"
        out += b"\x2c" + struct.pack("<HHHHB", left, top, w, h,
                                     0x87 if local else 0)
        if local:
            out += table(local)
        out += gif_data(indices)
    return out + b"\x3b"


class Frames(FitTest):
    """--frames: each frame of a GIF animation as a browser composites it,
    against ImageMagick's -coalesce of the same file."""

    def test_each_frame_as_composited(self):
        rng = random.Random(36)
        palette = [tuple(rng.randrange(256) for _ in range(3)) for _ in range(256)]
        local = [tuple(rng.randrange(256) for _ in range(3)) for _ in range(256)]
        some = lambda n: [rng.randrange(256) for _ in range(n)]  # noqa: E731
        with_holes = [5 if i % 3 == 0 else v for i, v in enumerate(some(12))]
        frames = [
            (0, 0, 8, 6, some(48), 1, None, 20, None),   # left as it is
            (2, 1, 4, 3, with_holes, 2, 5, 1, None),     # cleared after
            (1, 2, 5, 3, some(15), 3, None, 0, local),   # the screen put back
            (0, 0, 8, 6, [7 if i % 2 else v for i, v in enumerate(some(48))],
             0, 7, 5, None),
        ]
        self.put("anim.gif", gif_animation(8, 6, palette, frames, loops=0))
        subprocess.run(["convert", self.path("anim.gif"), "-coalesce",
                        self.path("coalesced-%d.png")], check=True)
        self.assertEqual(self.run_program(FIT, "anim.gif", "--frames",
                                          "--width", "8", "--height", "6"),
                         (0, b"", b""))
        for i in range(4):
            with self.subTest(frame=i + 1):
                self.assertEqual(self.read("anim-%02d.spr" % (i + 1)),
                                 self.fit("coalesced-%d.png" % i, "--width",
                                          "8", "--height", "6"))
        self.assertEqual(self.read("anim-frames.txt"), b"\n".join([
            b"; quorvel frames: played 0 times (0 for ever), 4 frames, then a "
            b"line a frame: its sprite and its delay in milliseconds",
            b"anim-01.spr 200", b"anim-02.spr 100", b"anim-03.spr 100",
            b"anim-04.spr 50", b""]))

    def test_without_frames_the_first_and_a_line(self):
        palette = [(i, 255 - i, 7) for i in range(256)]
        frames = [(0, 0, 2, 2, [1, 2, 3, 4], 1, None, 10, None),
                  (0, 0, 2, 2, [5, 6, 7, 8], 1, None, 10, None),
                  (1, 1, 1, 1, [9], 1, None, 10, None)]
        self.put("anim.gif", gif_animation(2, 2, palette, frames, loops=3))
        self.put("first.gif", gif_animation(2, 2, palette, frames[:1]))
        self.assertEqual(self.run_program(FIT, "anim.gif"), (
            0, b"", b"anim.gif is an animation of 3 frames: its sprite is the "
            b"first; --frames writes each.\n".replace(
                b"\n", b"\r\n" if WINDOWS else b"\n")))
        self.assertEqual(self.read("anim.spr"), self.fit("first.gif"))
        self.assertEqual(self.run_program(FIT, "anim.gif", "out", "--frames"),
                         (1, b"", error_line(b"out: the output's name must "
                                             b"end in .spr or .bmp.")))
        self.assertEqual(self.run_program(FIT, "anim.gif", "a.spr", "--frames"),
                         (0, b"", b""))
        self.assertEqual(self.read("a-frames.txt").splitlines()[0],
                         b"; quorvel frames: played 4 times (0 for ever), 3 "
                         b"frames, then a line a frame: its sprite and its "
                         b"delay in milliseconds")
        # Once more: nothing is written unless all can be.
        os.remove(self.path("a-02.spr"))
        self.assert_refused(["anim.gif", "a.spr", "--frames"], 1, error_line(
            b"a-01.spr exists: give --force to replace it."))
        self.put("p.png", images.png_bytes([[(1, 2, 3)]]))
        self.assert_refused(["p.png", "--frames"], 2, error_line(
            b"p.png is not a GIF: --frames is for the frames of a GIF's "
            b"animation."))


def pam_size(pam):
    """A PAM's width and height, from its header."""
    fields = dict(line.split(b" ", 1) for line in pam.split(b"ENDHDR")[0]
                  .splitlines()[1:])
    return int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])


class PictureKinds(FitTest):
    """PNG, JPEG and GIF, decoded in the program with nothing installed,
    each giving the sprite that the same pixels give as a PAM."""

    def write_kinds(self):
        python = pillow_python()
        if python is None:
            self.skipTest("no Pillow")
        subprocess.run([python, os.path.join(os.path.dirname(
            os.path.abspath(__file__)), "picture_kinds.py"), self.dir],
            check=True, timeout=300)
        with open(self.path("pairs.txt")) as f:
            return [line.split() for line in f]

    def assert_same_sprite(self, picture, reference):
        width, height = pam_size(self.read(reference)) if \
            reference.endswith(".pam") else (23, 17)
        size = ["--width", str(width), "--height", str(height)]
        # The GIFs have a second frame, left out with a line.
        note = (picture.encode() + b" is an animation of 2 frames: its sprite "
                b"is the first; --frames writes each.\n"
                if picture.endswith(".gif") else b"")
        self.assertEqual(self.fit(picture, *size, note=note),
                         self.fit(reference, *size), picture)

    def assert_kinds(self, prefix, least):
        pairs = [pair for pair in self.write_kinds()
                 if pair[0].startswith(prefix)]
        self.assertGreaterEqual(len(pairs), least)
        for picture, reference in pairs:
            with self.subTest(picture):
                self.assert_same_sprite(picture, reference)

    def test_a_picture_through_a_pipe(self):
        """A PNG, a JPEG and a gzipped PNG through a pipe give the sprites
        their files give, as "-" and on Linux as /dev/stdin; a pipe with no
        picture is refused with its line, and a picture from a pipe needs
        an output's name."""
        pairs = self.write_kinds()
        pictures = [next(p for p, _ in pairs if p.startswith("png-")),
                    next(p for p, _ in pairs if p.startswith("jpeg-"))]
        import gzip
        self.put("packed", gzip.compress(self.read(pictures[0])))
        names = ["-"] if WINDOWS else ["-", "/dev/stdin"]
        for picture in pictures + ["packed"]:
            expected = self.fit(picture, "--width", "23", "--height", "17")
            for name in names:
                with self.subTest((picture, name)):
                    os.remove(self.path("out.spr"))
                    done = subprocess.run(
                        EMULATOR + [FIT, name, "out.spr", "--width", "23",
                                    "--height", "17"],
                        cwd=self.dir, input=self.read(picture),
                        capture_output=True, timeout=300)
                    self.assertEqual((done.returncode, done.stdout,
                                      done.stderr), (0, b"", b""))
                    self.assertEqual(self.read("out.spr"), expected)
        for stdin, args, status, line in (
                (b"not a picture", ["-", "x.spr"], 2, b"Standard input is not an image that can be converted: save it as a bitmap, PNG, JPEG, GIF, TIFF or PNM file."),
                (self.read(pictures[0])[:60], ["-", "x.spr"], 2, b"Standard input is a damaged PNG image: the file ends before its image does."),
                (self.read(pictures[0]), ["-"], 1, b"Give the output's name after -: a picture that comes through a pipe has no name to put its sprite beside.")):
            with self.subTest(line):
                done = subprocess.run(EMULATOR + [FIT, *args], cwd=self.dir,
                                      input=stdin, capture_output=True,
                                      timeout=300)
                self.assertEqual((done.returncode, done.stdout, done.stderr),
                                 (status, b"", error_line(line)))
                self.assertFalse(os.path.exists(self.path("x.spr")))
        if not WINDOWS:
            # A terminal would wait for someone to type a picture.
            import pty
            leader, follower = pty.openpty()
            done = subprocess.run([FIT, "-", "x.spr"], cwd=self.dir,
                                  stdin=follower, capture_output=True,
                                  timeout=60)
            os.close(follower)
            os.close(leader)
            self.assertEqual((done.returncode, done.stdout, done.stderr), (
                1, b"", error_line(b"Standard input is a terminal: pipe a picture into it, or give the picture's name.")))

    def test_png_at_every_depth_and_colour_type(self):
        self.assert_kinds("png-", 20)

    def test_jpeg_of_each_kind_and_orientation(self):
        self.assert_kinds("jpeg-", 12)

    def test_gif_first_frames(self):
        self.assert_kinds("gif", 2)

    @unittest.skipIf(shutil.which("convert") is None, "needs ImageMagick")
    def test_a_cmyk_jpeg_as_imagemagick_converts_it(self):
        self.write_kinds()
        subprocess.run(["convert", "cmyk.jpg", "ppm:cmyk.ppm"], cwd=self.dir,
                       check=True, timeout=120)
        self.assert_same_sprite("cmyk.jpg", "cmyk.ppm")

    def test_16_bit_samples_are_averaged_and_laid_over_at_16_bits(self):
        """Only what comes out of the resize is rounded to 8 bits: each
        case below gives another cell when the samples are rounded first."""
        reference = EVERY_CELL["classic"]

        def light(sample):  # a 16-bit sample in linear light
            return looks.linear(sample / 257)

        def eight(sample):
            return int(sample / 257 + 0.5)

        # Two grey pixels into one cell.
        for first, second in ((44601, 14930), (49550, 10046)):
            grey = looks.encoded((light(first) + light(second)) / 2)
            rounded_first = looks.encoded((looks.linear(eight(first)) +
                                           looks.linear(eight(second))) / 2)
            self.assertNotEqual(reference((rounded_first,) * 3),
                                reference((grey,) * 3))
            self.put("grey.png", images.png_samples(2, 1, 16, 0,
                                                    [first, second]))
            self.assertEqual(cells_of(self.fit("grey.png", "--width", "1",
                                               "--height", "1")),
                             [[reference((grey,) * 3)]], (first, second))
        # A grey at a 16-bit opacity over black.
        for sample, opacity in ((57510, 37951), (36604, 45009)):
            grey = looks.encoded(light(sample) * opacity / 65535)
            rounded_first = looks.encoded(looks.linear(eight(sample)) *
                                          eight(opacity) / 255)
            self.assertNotEqual(reference((rounded_first,) * 3),
                                reference((grey,) * 3))
            self.put("clear.png", images.png_samples(1, 1, 16, 4,
                                                     [sample, opacity]))
            self.assertEqual(cells_of(self.fit("clear.png")),
                             [[reference((grey,) * 3)]], (sample, opacity))

    def test_a_picture_is_what_it_holds_whatever_its_name(self):
        png = images.png_bytes(random_picture(5, 4, 11))
        self.put("photo.png", png)
        expected = self.fit("photo.png")
        import gzip
        for name, content in (("photo", png), ("photo.txt", png),
                              ("photo.mp4", png), ("photo.gz", png),
                              ("packed", gzip.compress(png))):
            with self.subTest(name):
                self.put(name, content)
                self.assertEqual(self.fit(name), expected)

    def test_a_picture_longer_than_the_program_holds(self):
        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data)))
        header = struct.pack(">IIBBBBB", (1 << 24) + 1, 1, 8, 2, 0, 0, 0)
        self.put("long.png", images.PNG_SIGNATURE + chunk(b"IHDR", header) +
                 chunk(b"IDAT", zlib.compress(b"\0" * 64)) +
                 chunk(b"IEND", b""))
        self.assert_refused(["long.png", "out.spr", "--width", "80"], 1,
                            error_line(b"Image is too large (at most 16777216 pixels a side)."))

    def test_a_panorama_longer_than_a_sprite(self):
        row = [(x % 256, 40, 200) for x in range(70000)]
        self.put("wide.bmp", bitmaps.bmp_bytes([row] * 2))
        sprite = self.fit("wide.bmp", "--width", "80")
        self.assertEqual(struct.unpack_from("<HH", sprite), (80, 1))

    def test_damaged_pictures_are_refused(self):
        python = pillow_python()
        png = images.png_bytes(random_picture(40, 30, 12))
        cases = [
            ("cut.png", png[:len(png) // 2], b"cut.png is a damaged PNG image: the file ends before its image does."),
            ("crc.png", png[:-1] + bytes([png[-1] ^ 1]), b"crc.png is a damaged PNG image: IEND: CRC error."),
            ("head.png", images.PNG_SIGNATURE + b"\0\0\0\x0dIHDX", b"head.png is a damaged PNG image: the file ends before its image does."),
        ]
        if python is not None:
            pictures = {}
            for kind in ("JPEG", "GIF"):
                done = subprocess.run([python, "-c", (
                    "import io, random, sys; from PIL import Image; "
                    "r = random.Random(1); i = Image.new('RGB', (64, 48)); "
                    "i.putdata([tuple(r.randrange(256) for _ in 'rgb') "
                    "for _ in range(64 * 48)]); o = io.BytesIO(); "
                    "i.save(o, '%s'); sys.stdout.buffer.write(o.getvalue())"
                    % kind)], capture_output=True, check=True, timeout=120)
                pictures[kind] = done.stdout
            jpeg, gif = pictures["JPEG"], pictures["GIF"]
            cases += [
                ("cut.jpg", jpeg[:len(jpeg) * 3 // 4], b"cut.jpg is a damaged JPEG image: the file ends before its image does."),
                ("head.jpg", jpeg[:40], b"head.jpg is a damaged JPEG image: the file ends before its image does."),
                ("cut.gif", gif[:len(gif) // 2], b"cut.gif is a damaged GIF image: the file ends before its image does."),
                ("empty.gif", gif[:13 + 768] + b"\x3b", b"empty.gif is a damaged GIF image: it holds no image."),
            ]
        for name, content, line in cases:
            with self.subTest(name):
                self.put(name, content)
                self.assert_refused([name, "out.spr"], 2, error_line(line))

    def test_files_that_cannot_be_opened(self):
        os.mkdir(self.path("folder.png"))
        self.assert_refused(["missing.png", "out.spr"], 2, error_line(
            b"missing.png cannot be read: No such file or directory."))
        self.assert_refused(["folder.png", "out.spr"], 2, error_line(
            b"folder.png is not a regular file."))


class Stopped(FitTest):
    @unittest.skipIf(WINDOWS, "POSIX signals")
    def test_a_terminated_fit_ends_its_converter_and_leaves_nothing(self):
        # A converter that says who it is and then takes its time.
        folder = self.path("bin")
        os.mkdir(folder)
        started = self.path("converter.pid")
        with open(os.path.join(folder, "convert"), "w") as f:
            f.write("#!/bin/sh\necho $$ > %s.part\n%s %s.part %s\n"
                    "exec %s 60\n" % (started, shutil.which("mv"), started,
                                       started, shutil.which("sleep")))
        os.chmod(os.path.join(folder, "convert"), 0o755)
        temporary = self.path("tmp")
        os.mkdir(temporary)
        self.put("p.tif", b"II*\0" + bytes(60))
        fit = subprocess.Popen(
            EMULATOR + [FIT, "p.tif", "out.spr"], cwd=self.dir,
            env=dict(os.environ, PATH=folder, TMPDIR=temporary),
            stderr=subprocess.DEVNULL)
        for _ in range(1000):
            if os.path.exists(started) or fit.poll() is not None:
                break
            time.sleep(0.01)
        self.assertIsNone(fit.poll(), "quorvel-fit ended before the converter started")
        with open(started) as f:
            converter = int(f.read())
        fit.send_signal(signal.SIGTERM)
        self.assertEqual(fit.wait(timeout=30), -signal.SIGTERM)
        for _ in range(500):
            try:
                os.kill(converter, 0)
            except ProcessLookupError:
                break
            time.sleep(0.01)
        else:
            os.kill(converter, signal.SIGKILL)
            self.fail("the converter was left running")
        self.assertEqual(os.listdir(temporary), [])
        self.assertFalse(os.path.exists(self.path("out.spr")))


class StoppedOnWindows(FitTest):
    @unittest.skipUnless(WINDOWS, "Windows jobs")
    def test_a_killed_fit_takes_its_converter_with_it(self):
        # The planted converter, as ImageMagick, busy for a minute.
        folder = self.path("bin")
        os.mkdir(folder)
        shutil.copy(os.path.join(os.path.dirname(FIT), "tests",
                                 "planted_converter.exe"),
                    os.path.join(folder, "magick.exe"))
        self.put("p.tif", b"II*\0" + bytes(60))
        mark = self.path("converter-started")
        fit = subprocess.Popen(
            EMULATOR + [FIT, "p.tif", "out.spr"], cwd=self.dir,
            env=dict(os.environ, WINEPATH="Z:" + folder.replace("/", "\\"),
                     QUORVEL_TEST_MARK="Z:" + mark.replace("/", "\\"),
                     QUORVEL_TEST_SLEEP="60"),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(3000):
            if os.path.exists(mark) or fit.poll() is not None:
                break
            time.sleep(0.01)
        self.assertTrue(os.path.exists(mark), "the converter never started")
        fit.kill()  # as a task manager ends it: no chance to clean up
        fit.wait(timeout=30)

        def converters():
            found = []
            for pid in os.listdir("/proc"):
                try:
                    with open("/proc/%s/cmdline" % pid, "rb") as f:
                        line = f.read()
                    # This test's converter, not another test's.
                    if b"magick.exe" in line and \
                            os.path.basename(self.dir).encode() in line:
                        found.append(pid)
                except OSError:
                    continue
            return found
        for _ in range(1000):
            if not converters():
                break
            time.sleep(0.01)
        self.assertEqual(converters(), [], "the converter was left running")


def file_size_limit(limit):
    def apply():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    return apply


class WhereTheOutputCannotGo(FitTest):
    def run_limited(self, args, preexec):
        done = subprocess.run(EMULATOR + [FIT, *args], cwd=self.dir,
                              capture_output=True, timeout=300,
                              preexec_fn=preexec)
        return done.returncode, done.stdout, done.stderr

    def test_a_folder_that_is_not_there(self):
        self.put("p.bmp", bitmaps.bmp_bytes(random_picture(3, 2, 7)))
        for output in ("s.spr", "s.bmp"):
            name = os.path.join("none", output)
            self.assert_refused(["p.bmp", name], 1, error_line(
                name.encode() + b" cannot be written: No such file or directory."))

    @unittest.skipIf(WINDOWS, "a POSIX file size limit")
    def test_a_disk_that_fills_up(self):
        self.put("p.bmp", bitmaps.bmp_bytes(random_picture(40, 30, 8)))
        for output in ("s.spr", "s.bmp"):
            self.assertEqual(
                self.run_limited(["p.bmp", output], file_size_limit(1024)),
                (1, b"", error_line(output.encode() +
                                    b" cannot be written: File too large.")))
            self.assertEqual(sorted(os.listdir(self.dir)), ["p.bmp"])

    @unittest.skipIf(WINDOWS or os.environ.get("QUORVEL_SANITIZED"),
                     "the address space cannot be limited")
    def test_a_limit_on_the_process_is_asked_first(self):
        # 4000 x 3000 cells of a sprite take 6 bytes each, 16 MB more and
        # rows of 4000 pixels (12 bytes a pixel for what the resize keeps,
        # and two rows of 3 bytes a pixel): 89 MB, more than a limit of 60 MB
        # leaves. The run is refused before any work, and the same for the
        # address space as for the data.
        self.put("big.bmp", bitmaps.blank_bmp_bytes(4000, 3000, 16))
        limit = 60 << 20
        for resource_limited in (resource.RLIMIT_AS, resource.RLIMIT_DATA):
            self.assertEqual(self.run_limited(
                ["big.bmp", "big.spr", "--width", "4000", "--height", "3000"],
                lambda: resource.setrlimit(resource_limited, (limit, limit))),
                (2, b"", error_line(b"A sprite of 4000 x 3000 cells needs about 89 MB of memory, more than this machine has free for it: give a smaller --width or --height.")))
            self.assertEqual(sorted(os.listdir(self.dir)), ["big.bmp"])


SANITIZED = bool(os.environ.get("QUORVEL_SANITIZED"))


class WhatAFileClaims(FitTest):
    """Small files that claim much cost what their pixels are worth: each
    is fitted or refused with its line, under a limit on its address space,
    within a time and a peak of memory that the test holds it to, and
    leaves nothing behind. Under the sanitizers only the outcome counts,
    and the files of really many pixels are left out."""

    def run_measured(self, args, cpu_seconds):
        """Status, output and error of a run limited to 2 GB of address
        space and a second more of CPU than it is allowed, with its CPU
        seconds and its peak of memory in MB."""
        limit = 2 << 30

        def limited():
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
            resource.setrlimit(resource.RLIMIT_CPU,
                               (cpu_seconds + 1, cpu_seconds + 1))
        child = subprocess.Popen(
            EMULATOR + [FIT, *args], cwd=self.dir, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            preexec_fn=None if WINDOWS or SANITIZED else limited)
        # A line or two each: neither pipe fills while the other is read.
        out = child.stdout.read()
        err = child.stderr.read()
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        child.stdout.close()
        child.stderr.close()
        return (child.returncode, out, err, usage.ru_utime + usage.ru_stime,
                usage.ru_maxrss / 1024)

    def assert_costs_little(self, name, content, expected, cpu_seconds=2):
        self.put(name, content)
        before = sorted(os.listdir(self.dir))
        started = time.monotonic()
        status, out, err, cpu, peak = self.run_measured([name, "out.spr"],
                                                        cpu_seconds)
        wall = time.monotonic() - started
        if isinstance(expected, bytes):
            self.assertEqual((status, out, err), (2, b"", error_line(
                name.encode() + b" is a damaged " + expected + b".")))
        else:
            self.assertEqual((status, out, err), (0, b"", b""))
            sprite = self.read("out.spr")
            self.assertEqual(sprite[:4], struct.pack("<HH", *expected))
            # One colour all over: every cell the same.
            self.assertEqual(set(sprite[i:i + 4]
                                 for i in range(4, len(sprite), 4)),
                             {sprite[4:8]})
            os.remove(self.path("out.spr"))
        self.assertEqual(sorted(os.listdir(self.dir)), before)
        if SANITIZED:
            return
        if WINDOWS:  # Wine's own start and memory are in what is measured
            self.assertLess(wall, 10 * cpu_seconds + 20, name)
            self.assertLess(peak, 300, name)
            return
        self.assertLess(cpu, cpu_seconds, name)
        self.assertLess(peak, 100, name)

    def test_screens_frames_and_scans_that_claim_much(self):
        cases = [
            ("screen.gif", hostile_pictures.gif_dot_on_a_screen(20000),
             (50, 25)),
            ("wider.gif", hostile_pictures.gif_dot_on_a_screen(40000),
             (50, 25)),
            ("frame.gif", hostile_pictures.gif_frame_without_data(20000),
             b"GIF image: Image is defective, decoding aborted"),
            ("claims.jpg", hostile_pictures.jpeg_claiming(20000),
             b"JPEG image: the file ends before its image does"),
            ("wider.jpg", hostile_pictures.jpeg_claiming(30000),
             b"JPEG image: the file ends before its image does"),
            ("scans.jpg", hostile_pictures.jpeg_of_many_scans(),
             b"JPEG image: it holds more than 500 scans, more than any encoder writes"),
            ("progression.jpg", hostile_pictures.jpeg_of_inconsistent_scans(),
             b"JPEG image: Inconsistent progression sequence for component 0 coefficient 0"),
            ("clear.png", hostile_pictures.png_with_damaged_transparency(),
             b"PNG image: its transparency chunk cannot be used (tRNS: CRC error)"),
            ("animated.gif", hostile_pictures.gif_cut_in_second_frame(),
             b"GIF image: the file ends before its image does"),
            ("descriptor.gif", hostile_pictures.gif_cut_after_descriptor(),
             b"GIF image: the file ends before its image does"),
        ]
        for name, content, expected in cases:
            with self.subTest(name):
                self.assert_costs_little(name, content, expected)

    @unittest.skipIf(SANITIZED, "really many pixels")
    def test_pictures_of_really_many_pixels(self):
        # A column of 16,777,216 pixels, 32 KB: a sprite of 1 x 25 cells.
        self.assert_costs_little("tall.png", hostile_pictures.tall_grey_png(),
                                 (1, 25), cpu_seconds=3)
        # 400 million pixels, 1.6 MB: time in proportion to them (libpng's
        # own decoding takes 1.6 s of it here), memory in proportion to
        # the sprite.
        self.assert_costs_little("large.png",
                                 hostile_pictures.large_flat_png(), (50, 25),
                                 cpu_seconds=10)


class Help(FitTest):
    def test_help(self):
        asked = [[], ["help"], ["-h"], ["--help"]]
        if WINDOWS:  # Windows programs take /? for help
            asked.append(["/?"])
        else:  # elsewhere it is a name, and one name is not enough
            self.assertEqual(self.run_program(FIT, "/?"),
                             (2, b"", error_line(b"/? cannot be read: No such file or directory.")))
        for args in asked:
            with self.subTest(args):
                status, out, err = self.run_program(FIT, *args)
                self.assertEqual((status, err), (0, b""))
                text = out.replace(b"\r\n", b"\n")
                self.assertTrue(text.startswith(b"quorvel-fit prepares a picture"), text)
                for word in (b"--width COLUMNS", b"--dither none|diffusion",
                             b"--dither-intensity 0-1", b"--bitmap-cells",
                             b"--background RRGGBB",
                             b"--console NAME"):
                    self.assertIn(word, text)
                # Where to read more, as it is on each system.
                self.assertTrue(text.endswith(
                    b"quorvel-fit help, -h or --help, or /?, prints this.\nSee README.txt beside the program.\n"
                    if WINDOWS else
                    b"quorvel-fit help, -h or --help prints this. See man quorvel-fit.\n"), text)

    def test_options_as_users_type_them(self):
        picture = random_picture(6, 5, 21)
        self.put("p.bmp", bitmaps.bmp_bytes(picture))
        expected = self.fit("p.bmp", "--width", "3", "--background", "20A0E0",
                            "--dither", "diffusion")
        for options in (["--width=3", "--background=20A0E0",
                         "--dither=diffusion"],
                        ["--width", "3", "--background", "#20a0e0",
                         "--dither", "diffusion"],
                        ["--width=3", "--background=#20A0E0", "--dither",
                         "diffusion"]):
            with self.subTest(options):
                self.assertEqual(self.fit("p.bmp", *options), expected)
        # After "--" a name is a name, whatever it looks like.
        self.put("--odd.bmp", bitmaps.bmp_bytes(picture))
        self.assertEqual(self.run_program(FIT, "--width", "3", "--background",
                                          "20A0E0", "--dither", "diffusion",
                                          "--force", "--", "--odd.bmp",
                                          "out.spr"),
                         (0, b"", b""))
        self.assertEqual(self.read("out.spr"), expected)

    def test_a_picture_alone_gets_its_sprite_beside_it(self):
        picture = random_picture(4, 3, 22)
        os.mkdir(self.path("in.folder"))
        for name, sprite in (("photo.bmp", "photo.spr"),
                             ("in.folder/shot", "in.folder/shot.spr"),
                             ("two.dots.bmp", "two.dots.spr")):
            with self.subTest(name):
                self.put(name, bitmaps.bmp_bytes(picture))
                self.assertEqual(self.run_program(FIT, name), (0, b"", b""))
                self.assertEqual(self.read(sprite), self.fit(name))
        # A sprite there, perhaps edited by hand, is replaced only with
        # --force; a picture that is a sprite's name would be its own
        # output.
        self.put("photo.spr", b"an older sprite")
        self.assert_refused(["photo.bmp"], 1, error_line(
            b"photo.spr exists: give --force to replace it."))
        self.assertEqual(self.run_program(FIT, "photo.bmp", "--force"),
                         (0, b"", b""))
        self.assertEqual(self.read("photo.spr"), self.fit("photo.bmp"))
        self.put("x.spr", bitmaps.bmp_bytes(picture))
        self.assert_refused(["x.spr"], 1, error_line(
            b"x.spr is the picture itself: give the output a name of its own."))

    def test_names_in_any_letter_case(self):
        self.put("p.bmp", bitmaps.bmp_bytes(random_picture(3, 2, 5)))
        self.assertEqual(self.run_program(FIT, "p.bmp", "A.SPR",
                                          "--bitmap-cells"), (0, b"", b""))
        self.assertEqual(self.run_program(FIT, "p.bmp", "B.Bmp"),
                         (0, b"", b""))
        self.assertEqual(self.run_program(QUORVEL, "B.Bmp"), (0, b"", b""))
        self.assertEqual(self.read("B.spr"), self.read("A.SPR"))


if __name__ == "__main__":
    tool_under_test.main()
