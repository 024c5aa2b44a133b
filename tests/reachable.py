"""The cells a bitmap can give, and the one of them (or of all 1,024 cells)
that looks nearest a colour, worked out from the palette table and
tests/looks.py rather than from the programs."""

import looks
from bitmaps import PALETTE_CELLS, PALETTE_RGB, nearest

# The cells some colour converts to, and the first palette entry of each.
REACHABLE = {}
for _index in range(256):
    if nearest(PALETTE_RGB[_index]) == _index:
        REACHABLE.setdefault(PALETTE_CELLS[_index], _index)


class Reference:
    """The reachable cell (or with every, the cell of all 1,024) whose look
    is nearest a colour, by CIEDE2000; on a tie a reachable cell first, the
    lowest palette entry, then the lowest cell number (attribute x 4 +
    shade)."""

    def __init__(self, console, every=False):
        cells = [(a, s) for a in range(256) for s in range(4)] if every \
            else list(REACHABLE)
        ranked = sorted((REACHABLE[cell] if cell in REACHABLE
                         else 256 + cell[0] * 4 + cell[1], cell)
                        for cell in cells)
        # Cells that look alike tie: only the first of each look can win.
        self.candidates = []
        seen = set()
        for rank, cell in ranked:
            look = looks.look(*cell, console)
            if look not in seen:
                seen.add(look)
                self.candidates.append((rank, cell, looks.lab(look)))
        self.known = {}

    def __call__(self, rgb):
        if rgb not in self.known:
            colour = looks.lab(rgb)
            self.known[rgb] = min(self.candidates, key=lambda c: (
                looks.ciede2000(colour, c[2]), c[0]))[1]
        return self.known[rgb]


REFERENCE = {console: Reference(console) for console in looks.CONSOLES}
EVERY_CELL = {console: Reference(console, every=True)
              for console in looks.CONSOLES}
