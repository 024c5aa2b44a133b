#!/usr/bin/env python3
"""The table of the console's sixteen colours in the README, README.txt and
the manual page must be what scripts/colour-table makes from the palette
now, and must say what the converter does with each colour, by the tests'
own copy of the palette."""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bitmaps import PALETTE_CELLS, nearest  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GLYPHS = ["light shade", "medium shade", "dark shade", "full block"]


class ColourTable(unittest.TestCase):
    def test_documents_match_the_palette(self):
        done = subprocess.run([sys.executable,
                               os.path.join(ROOT, "scripts", "colour-table"),
                               "--check"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_readme_says_what_each_colour_becomes(self):
        with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
            rows = re.findall(r"^\| (\d+) [a-z ]+ \| #([0-9A-F]{6}) \| `0x([0-9A-F]{2})` \| ([a-z ]+) \|",
                              f.read(), re.M)
        self.assertEqual([int(r[0]) for r in rows], list(range(16)))
        becomes = {}
        for number, rgb, attribute, glyph in rows:
            colour = tuple(bytes.fromhex(rgb))
            becomes[rgb] = (int(attribute, 16), GLYPHS.index(glyph))
            self.assertEqual(becomes[rgb], PALETTE_CELLS[nearest(colour)],
                             number)
        # The four that do not come back as themselves.
        self.assertEqual(becomes["008080"], (0x07, 3))
        self.assertEqual(becomes["808080"], (0x07, 3))
        self.assertEqual(becomes["800080"], (0x03, 3))
        self.assertEqual(becomes["C0C0C0"], (0x87, 2))


if __name__ == "__main__":
    unittest.main()
