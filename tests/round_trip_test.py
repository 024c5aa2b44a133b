#!/usr/bin/env python3
"""A sprite out to a bitmap with quorvel-view and back with quorvel: the
same sprite, byte for byte, wherever a colour gives each cell; the rest as
the rule below, worked out here from the palette table, not from the
programs.

Usage: round_trip_test.py QUORVEL QUORVEL_VIEW [EMULATOR] [unittest args]
"""

import concurrent.futures
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bitmap_cases  # noqa: E402
import bitmaps  # noqa: E402
import looks  # noqa: E402
from bitmaps import GLYPHS, PALETTE_CELLS, PALETTE_RGB  # noqa: E402
from reachable import REACHABLE, REFERENCE  # noqa: E402
import tool_under_test  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
QUORVEL = VIEW = None
EMULATOR = []
if __name__ == "__main__":
    QUORVEL = os.path.abspath(sys.argv.pop(1))
    VIEW = os.path.abspath(sys.argv.pop(1))
    if len(sys.argv) > 1 and os.path.isfile(sys.argv[1]) and \
            os.access(sys.argv[1], os.X_OK):
        EMULATOR = [sys.argv.pop(1)]
WINDOWS = bool(VIEW) and VIEW.lower().endswith(".exe")


def entry_for(cell, console="classic"):
    """The palette entry whose colour the bitmap takes for cell: for a cell
    no colour gives, that of the reachable cell whose look on the console is
    nearest."""
    if cell not in REACHABLE:
        cell = REFERENCE[console](looks.look(*cell, console))
    return REACHABLE[cell]


def sprite_bytes(rows):
    """rows of (attribute, shade)."""
    out = bytearray(struct.pack("<HH", len(rows[0]) if rows else 0,
                                len(rows)))
    for row in rows:
        for attribute, shade in row:
            out += bytes((GLYPHS[shade], 0x25, attribute, 0))
    return bytes(out)


def read_bmp(data):
    """The pixels of a 24-bit uncompressed bitmap, top row first; checks the
    headers say what the data holds."""
    magic, size, _, offset = struct.unpack_from("<2sIII", data)
    header, width, height, planes, bpp, compression, image_size = \
        struct.unpack_from("<IiiHHII", data, 14)
    assert (magic, size, offset, header) == (b"BM", len(data), 54, 40)
    assert (planes, bpp, compression) == (1, 24, 0)
    stride = (width * 3 + 3) // 4 * 4
    assert height > 0 and image_size == stride * height
    assert len(data) == 54 + stride * height
    rows = []
    for y in range(height):
        at = 54 + stride * (height - 1 - y)  # bottom row first
        rows.append([tuple(data[at + 3 * x + 2 - c] for c in range(3))
                     for x in range(width)])
        assert data[at + 3 * width:at + stride] == bytes(stride - 3 * width)
    return rows


class RoundTrip(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvel-round-")
        self.addCleanup(shutil.rmtree, self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def run_program(self, program, *args, folder=""):
        done = subprocess.run(EMULATOR + [program, *args],
                              cwd=os.path.join(self.dir, folder),
                              capture_output=True, timeout=300,
                              env=dict(os.environ, LANG="C.UTF-8"))
        return done.returncode, done.stdout, done.stderr

    def back_and_forth(self, sprite, *options, folder=""):
        """Writes sprite, makes its bitmap and converts that, in folder of
        the test's own: the bitmap's pixels, the sprite that comes back and
        the viewer's standard error."""
        where = os.path.join(self.dir, folder)
        os.makedirs(where, exist_ok=True)
        with open(os.path.join(where, "s.spr"), "wb") as f:
            f.write(sprite)
        # The same folder again and again: its bitmap is replaced.
        status, out, err = self.run_program(VIEW, "s.spr", "out.bmp",
                                            "--force", *options,
                                            folder=folder)
        self.assertEqual((status, out), (0, b""), err)
        with open(os.path.join(where, "out.bmp"), "rb") as f:
            pixels = read_bmp(f.read())
        self.assertEqual(self.run_program(QUORVEL, "out.bmp", folder=folder),
                         (0, b"", b""))
        with open(os.path.join(where, "out.spr"), "rb") as f:
            back = f.read()
        return pixels, back, err.replace(b"\r\n", b"\n")

    def test_the_reference_holds_to_the_published_values(self):
        for row, (first, second, difference) in enumerate(looks.SHARMA_TABLE):
            with self.subTest(row=row + 1):
                self.assertAlmostEqual(looks.ciede2000(first, second),
                                       difference, places=4)
                self.assertAlmostEqual(looks.ciede2000(second, first),
                                       difference, places=4)
        for rgb, lab in looks.PUBLISHED_LAB:
            with self.subTest(rgb=rgb):
                for got, published in zip(looks.lab(rgb), lab):
                    self.assertAlmostEqual(got, published, places=3)

    def test_every_cell(self):
        cells = [(a, s) for a in range(256) for s in range(4)]
        self.assertEqual(len(REACHABLE), 174)
        self.assertNotIn((0x08, 3), REACHABLE)  # entry 248 ties with 164
        rows = [cells[i:i + 32] for i in range(0, 1024, 32)]
        for console in ("classic", "campbell"):
            with self.subTest(console):
                pixels, back, err = self.back_and_forth(
                    sprite_bytes(rows), "--console", console)
                expected_rows = [[PALETTE_CELLS[entry_for(c, console)]
                                  for c in row] for row in rows]
                self.assertEqual(back, sprite_bytes(expected_rows))
                for y, row in enumerate(rows):
                    for x, cell in enumerate(row):
                        self.assertEqual(pixels[y][x],
                                         PALETTE_RGB[entry_for(cell, console)],
                                         (y, x, cell))
                lost = [(y, x) for y, row in enumerate(rows)
                        for x, cell in enumerate(row) if cell not in REACHABLE]
                self.assertEqual(len(lost), 1024 - 174)
                self.assertEqual(
                    err, b"quorvel-view: out.bmp: 850 cells will not convert back to themselves, the first at row %d, column %d (counted from 0 at the top left): no colour gives them, so each takes the colour of the nearest cell that does.\n" % lost[0])
        # The console is chosen for a reason: some cells look nearest to
        # another cell on each.
        self.assertNotEqual(
            [entry_for(c, "classic") for c in cells],
            [entry_for(c, "campbell") for c in cells])

    def test_one_cell_lost(self):
        rows = [[(0x07, 3), (0x08, 3)], [(0x0C, 3), (0xF9, 0)]]
        _, back, err = self.back_and_forth(sprite_bytes(rows))
        self.assertEqual(back, sprite_bytes(
            [[(0x07, 3), PALETTE_CELLS[entry_for((0x08, 3))]], rows[1]]))
        self.assertEqual(err, b"quorvel-view: out.bmp: 1 cell will not convert back to itself, at row 0, column 1 (counted from 0 at the top left): no colour gives it, so it takes the colour of the nearest cell that does.\n")

    def test_corpus_and_example(self):
        sprites = []
        for name, rows, _ in bitmap_cases.exact_variants():
            sprites.append((name, rows))
        for name, rows, _, _ in bitmap_cases.tool_variants():
            if rows is not None:
                sprites.append((name, rows))
        # Odd widths: each row of the bitmap padded to four bytes.
        for width in (1, 2, 3, 5):
            sprites.append(("width%d" % width,
                            [[PALETTE_RGB[(x * 7 + y) % 256]
                              for x in range(width)] for y in range(3)]))
        # Each in a folder of its own, side by side.
        expected = [bitmaps.sprite_bytes(rows) for _, rows in sprites]
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
            came_back = list(pool.map(
                lambda i: self.back_and_forth(expected[i], folder=str(i))[1:],
                range(len(sprites))))
        for (name, _), sprite, (back, err) in zip(sprites, expected,
                                                  came_back):
            with self.subTest(name):
                self.assertEqual((back, err), (sprite, b""))
        shutil.copy(os.path.join(ROOT, "examples", "mushroom.bmp"),
                    self.path("mushroom.bmp"))
        self.assertEqual(self.run_program(QUORVEL, "mushroom.bmp")[0], 0)
        with open(self.path("mushroom.spr"), "rb") as f:
            sprite = f.read()
        _, back, err = self.back_and_forth(sprite)
        self.assertEqual((back, err), (sprite, b""))


if __name__ == "__main__":
    tool_under_test.main()
