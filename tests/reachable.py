"""The cells a bitmap can give, and the one of them that looks nearest a
colour, worked out from the palette table and tests/looks.py rather than
from the programs."""

import looks
from bitmaps import PALETTE_CELLS, PALETTE_RGB, nearest

# The cells some colour converts to, and the first palette entry of each.
REACHABLE = {}
for _index in range(256):
    if nearest(PALETTE_RGB[_index]) == _index:
        REACHABLE.setdefault(PALETTE_CELLS[_index], _index)


class Reference:
    """The reachable cell whose look is nearest a colour, by CIEDE2000,
    the lowest palette entry on a tie."""

    def __init__(self, console):
        self.candidates = sorted(
            (entry, cell, looks.lab(looks.look(*cell, console)))
            for cell, entry in REACHABLE.items())
        self.known = {}

    def __call__(self, rgb):
        if rgb not in self.known:
            colour = looks.lab(rgb)
            self.known[rgb] = min(self.candidates, key=lambda c: (
                looks.ciede2000(colour, c[2]), c[0]))[1]
        return self.known[rgb]


REFERENCE = {console: Reference(console) for console in looks.CONSOLES}
