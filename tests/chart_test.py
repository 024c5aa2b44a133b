#!/usr/bin/env python3
"""Writes the calibration chart with quorvel-fit, shows it in consoles made
here (flat cells, even patterns) and in a real terminal (xterm under Xvfb),
and checks the looks tables quorvel-fit reads from the screenshots against
the looks those consoles are known, or measured here, to show.

Usage: chart_test.py QUORVEL_FIT [EMULATOR] [unittest arguments]
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bitmaps  # noqa: E402
import images  # noqa: E402
import looks  # noqa: E402
import reachable  # noqa: E402
import xterm_console  # noqa: E402
import tool_under_test  # noqa: E402
from tool_under_test import take_tool_arguments  # noqa: E402

FIT = None
EMULATOR = []
if __name__ == "__main__":
    FIT, EMULATOR = take_tool_arguments()
WINDOWS = bool(FIT) and FIT.lower().endswith(".exe")

SHADES = {0x91: 0, 0x92: 1, 0x93: 2, 0x88: 3}
GLYPH_NAMES = ["light", "medium", "dark", "full"]
PAGE_NAMES = ["chart-1.spr", "chart-2.spr", "chart-3.spr", "chart-4.spr",
              "chart-all.spr"]


def error_line(message, prefix=b"quorvel-fit ERROR: "):
    line = prefix + message + b"\n"
    return line.replace(b"\n", b"\r\n") if WINDOWS else line


def sprite_cells(path):
    """A sprite's rows of (attribute, shade)."""
    with open(path, "rb") as f:
        data = f.read()
    width, height = struct.unpack_from("<HH", data)
    return [[(data[4 + 4 * (y * width + x) + 2],
              SHADES[data[4 + 4 * (y * width + x)]]) for x in range(width)]
            for y in range(height)]


def unrounded_code(light):
    light = min(max(light, 0.0), 1.0)
    c = 12.92 * light if light <= 0.0031308 else \
        1.055 * light ** (1 / 2.4) - 0.055
    return c * 255


def mixed(fg, bg, share):
    """The look, as unrounded sRGB codes, of share of fg over bg in light."""
    return tuple(unrounded_code(looks.linear(f) * share +
                                looks.linear(b) * (1 - share))
                 for f, b in zip(fg, bg))


def read_table(path):
    """A looks table's colours and cells' looks, as the test reads it."""
    colours = {}
    cells = {}
    with open(path) as f:
        lines = f.read().splitlines()
    assert lines[0] == "quorvel looks table", lines[0]
    for line in lines[1:]:
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "colour":
            colours[int(words[1])] = tuple(bytes.fromhex(words[2]))
        else:
            number, bg, fg = int(words[1]), int(words[2]), int(words[3])
            assert (bg << 4 | fg) * 4 + GLYPH_NAMES.index(words[4]) == number
            cells[number] = tuple(float(w) for w in words[5:8])
    return [colours[i] for i in range(16)], cells


class Screen:
    """A screenshot made here: a desktop, windows, a console's cells."""

    def __init__(self, width, height, hidden=0):
        # hidden: pixels drawn left of the screen's edge, not shown.
        self.hidden = hidden
        width += hidden
        self.width, self.height = width, height
        # A desktop that is neither of the frame's colours: a soft gradient.
        self.rows = [bytearray(b"".join(bytes((40 + x * 60 // width,
                                               70 + y * 50 // height, 110))
                                        for x in range(width)))
                     for y in range(height)]

    def fill(self, x, y, w, h, rgb):
        pixel = bytes(rgb)
        for row in range(max(y, 0), min(y + h, self.height)):
            x0, x1 = max(x, 0), min(x + w, self.width)
            if x1 > x0:
                self.rows[row][3 * x0:3 * x1] = pixel * (x1 - x0)

    def window(self, x, y, w, h):
        """A window's title bar and border around a console of w x h
        pixels whose text starts at x, y."""
        self.fill(x - 2, y - 26, w + 4, h + 28, (90, 90, 100))
        self.fill(x + 6, y - 20, 120, 12, (230, 230, 230))  # its title
        self.fill(x, y, w, h, (0, 0, 0))

    def console(self, x, y, cells, cw, ch, colours, drawn):
        """The cells drawn at x, y, cw x ch pixels each, by drawn(fg, bg,
        shade, px, py), which gives the pixel at px, py of the cell."""
        for row, line in enumerate(cells):
            for column, (attribute, shade) in enumerate(line):
                fg, bg = colours[attribute & 15], colours[attribute >> 4]
                for py in range(ch):
                    out = self.rows[y + row * ch + py]
                    at = 3 * (x + column * cw)
                    out[at:at + 3 * cw] = b"".join(
                        bytes(drawn(fg, bg, shade, px, py)) for px in range(cw))

    def png(self):
        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data)))
        raw = b"".join(b"\0" + bytes(row[3 * self.hidden:])
                       for row in self.rows)
        header = struct.pack(">IIBBBBB", self.width - self.hidden, self.height,
                             8, 2, 0, 0, 0)
        return (images.PNG_SIGNATURE + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))


def flat_cell(fg, bg, shade, px, py):
    """A console that draws each cell as its look, one colour."""
    return looks_flat[(fg, bg, shade)]


looks_flat = {}


def flat_look(fg, bg, shade):
    key = (fg, bg, shade)
    if key not in looks_flat:
        share = (shade + 1) / 4
        looks_flat[key] = tuple(looks.encoded(looks.linear(f) * share +
                                              looks.linear(b) * (1 - share))
                                for f, b in zip(fg, bg))
    return looks_flat[key]


# Which pixels of a 2 x 2 tile a shade draws in the foreground.
TILES = [{(0, 0)}, {(0, 0), (1, 1)}, {(0, 0), (1, 1), (1, 0)},
         {(0, 0), (1, 1), (1, 0), (0, 1)}]


def patterned_cell(fg, bg, shade, px, py):
    """A console that draws the shades as even patterns of pixels."""
    return fg if (px % 2, py % 2) in TILES[shade] else bg


class Chart(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        result = self.run_fit("--chart", self.folder)
        self.assertEqual(result, (0, b"", b""))
        self.pages = [sprite_cells(os.path.join(self.folder, name))
                      for name in PAGE_NAMES]

    def run_fit(self, *args):
        done = subprocess.run(EMULATOR + [FIT] + list(args), cwd=self.folder,
                              capture_output=True, timeout=120)
        return done.returncode, done.stdout, done.stderr

    def path(self, name):
        return os.path.join(self.folder, name)

    def shot(self, name, pages, cw, ch, colours, drawn, offset=(37, 61),
             size=(1500, 900)):
        """A screenshot of the pages (1 to 5) side by side, each in a window
        of its own on a desktop; returns where each page's cells start."""
        hidden = max(0, -offset[0])
        screen = Screen(*size, hidden=hidden)
        x, y = offset[0] + hidden, offset[1]
        corners = []
        for page in pages:
            cells = self.pages[page - 1]
            w, h = len(cells[0]) * cw, len(cells) * ch
            screen.window(x, y, w + 2 * cw, h + 3 * ch)
            screen.console(x + cw, y + ch, cells, cw, ch, colours, drawn)
            corners.append((x + cw - hidden, y + ch))
            x += w + 3 * cw + 11
        self.screen = screen
        with open(self.path(name), "wb") as f:
            f.write(screen.png())
        return corners

    def read(self, *shots, table="looks.txt"):
        return self.run_fit("--read-chart", *shots, table, "--force")

    def test_flat_cells_are_read_exactly_with_their_colours(self):
        colours = looks.CONSOLES["campbell"]
        for shade in range(4):
            for a in range(256):
                flat_look(colours[a & 15], colours[a >> 4], shade)
        corners = self.shot("shot.png", [5], 9, 17, colours, flat_cell)
        self.assertEqual(self.read("shot.png"), (0, b"", b""))
        with open(self.path("looks.txt")) as f:
            text = f.read().splitlines()
        self.assertEqual(text[0], "quorvel looks table")
        self.assertEqual(text[1], "# page 5 from shot.png, cells of 9 x 17 "
                         "pixels, at %d, %d" % corners[0])
        colour_lines = [line for line in text if line.startswith("colour ")]
        self.assertEqual(colour_lines, ["colour %d %02X%02X%02X" % ((i,) + c)
                                        for i, c in enumerate(colours)])
        cell_lines = [line for line in text if line.startswith("cell ")]
        expected = []
        for cell in range(1024):
            a, shade = cell >> 2, cell & 3
            look = flat_look(colours[a & 15], colours[a >> 4], shade)
            expected.append("cell %d %d %d %s %.3f %.3f %.3f" % (
                (cell, a >> 4, a & 15, GLYPH_NAMES[shade]) + look))
        self.assertEqual(cell_lines, expected)

    def test_patterns_over_several_screenshots_give_their_mix_in_light(self):
        colours = looks.CONSOLES["classic"]
        self.shot("one.png", [1, 2], 8, 16, colours, patterned_cell)
        # Cells of another phase: the frame at odd pixels.
        self.shot("two.png", [3, 4], 8, 16, colours, patterned_cell,
                  offset=(51, 77))
        self.assertEqual(self.read("one.png", "two.png"), (0, b"", b""))
        read_colours, cells = read_table(self.path("looks.txt"))
        self.assertEqual(read_colours, colours)
        worst = 0
        for cell in range(1024):
            a, shade = cell >> 2, cell & 3
            want = mixed(colours[a & 15], colours[a >> 4], (shade + 1) / 4)
            worst = max(worst, max(abs(p - q) for p, q in zip(cells[cell], want)))
        self.assertLess(worst, 0.002)

    def test_a_cell_under_the_cursor_is_named_and_modelled(self):
        colours = looks.CONSOLES["classic"]
        corners = self.shot("shot.png", [1, 2, 3, 4], 8, 16, colours,
                            patterned_cell, size=(2450, 500))
        # A bright cursor over the block of cell 4 (blue on black, light
        # shade): at page 1's column 5, row 3.
        x, y = corners[0]
        self.screen.fill(x + 5 * 8, y + 3 * 16, 8, 16, (255, 255, 255))
        with open(self.path("shot.png"), "wb") as f:
            f.write(self.screen.png())
        self.assertEqual(self.read("shot.png"), (0, b"", error_line(
            b"Cell 4 (1 on 0, light shade) shows light its two colours cannot "
            b"mix (the cursor over it?): its look is taken from the model.",
            prefix=b"")))
        _, cells = read_table(self.path("looks.txt"))
        self.assertEqual(cells[4], tuple(float(c) for c in looks.look(1, 0)))

    def test_refusals(self):
        colours = looks.CONSOLES["classic"]
        self.shot("whole.png", [1, 2, 4], 8, 16, colours, patterned_cell,
                  size=(1900, 500))
        self.shot("page3.png", [3], 8, 16, colours, patterned_cell)
        # Covered at its top right by another window.
        self.shot("covered.png", [3], 8, 16, colours, patterned_cell)
        self.screen.fill(37 + 50 * 8, 20, 900, 120, (200, 200, 200))
        with open(self.path("covered.png"), "wb") as f:
            f.write(self.screen.png())
        # Off the screen's left edge: the desktop starts inside the chart.
        self.shot("off.png", [3], 8, 16, colours, patterned_cell,
                  offset=(-100, 61))
        self.shot("no-mark.png", [3], 8, 16, colours, patterned_cell)
        self.screen.fill(37 + 8 + 8 * 8, 61 + 16 + 2 * 16, 8, 16, (0, 0, 0))
        with open(self.path("no-mark.png"), "wb") as f:
            f.write(self.screen.png())
        shutil.copy(self.path("page3.png"), self.path("again.png"))
        subprocess.run(["convert", self.path("page3.png"), "-quality", "98",
                        self.path("page3.jpg")], check=True)
        subprocess.run(["convert", self.path("page3.png"), "-filter",
                        "Triangle", "-resize", "110%", self.path("scaled.png")],
                       check=True)
        with open(self.path("desktop.png"), "wb") as f:
            f.write(Screen(300, 200).png())
        with open(self.path("notes.txt"), "w") as f:
            f.write("not a picture\n")
        for args, line in [
            (["whole.png"], b"Page 3 of the chart is missing: show "
             b"chart-3.spr in the console, take a screenshot and give it too."),
            (["whole.png", "page3.png", "again.png"], b"Page 3 of the chart is "
             b"shown twice (in page3.png and again.png): give each page once."),
            (["whole.png", "page3.jpg"], b"page3.jpg is a JPEG, whose "
             b"compression changes the colours: take the screenshot as PNG."),
            (["whole.png", "notes.txt"], b"notes.txt is not a PNG or a bitmap: "
             b"take the screenshot as PNG."),
            (["whole.png", "scaled.png"], b"scaled.png was resized: its "
             b"chart's cells are 8.80 x 17.60 pixels, not a whole number; take "
             b"the screenshot at 100 % and do not scale it."),
            (["covered.png"], b"covered.png: the chart is covered at its top "
             b"and right by another window: bring the console to the front "
             b"and take the screenshot again."),
            (["off.png"], b"off.png: the chart runs off the screen at its left: "
             b"move the console's window so that the chart shows whole, and "
             b"take the screenshot again."),
            (["no-mark.png"], b"no-mark.png: the chart's page number cannot "
             b"be read from its frame: write the chart again with quorvel-fit "
             b"--chart and show that."),
            (["desktop.png"], b"desktop.png shows no page of the chart: show "
             b"a page whole in the console (quorvel-fit --chart writes them) "
             b"and take the screenshot again."),
        ]:
            with self.subTest(args=args):
                self.assertEqual(self.read(*args), (2, b"", error_line(line)))
                self.assertFalse(os.path.exists(self.path("looks.txt")))


def table_text(colours, cell_look):
    """A looks table written here: cell_look(cell) gives sRGB codes."""
    lines = ["quorvel looks table", "# written by the test"]
    lines += ["colour %d %02X%02X%02X" % ((i,) + c) for i, c in enumerate(colours)]
    for cell in range(1024):
        a = cell >> 2
        lines.append("cell %d %d %d %s %.3f %.3f %.3f" % (
            (cell, a >> 4, a & 15, GLYPH_NAMES[cell & 3]) + tuple(cell_look(cell))))
    return "\n".join(lines) + "\n"


class LooksTable(unittest.TestCase):
    """--console takes a looks table, and every choice follows it."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        rng = __import__("random").Random(34)
        rows = [[tuple(rng.randrange(256) for _ in range(3)) for _ in range(24)]
                for _ in range(12)]
        with open(self.path("picture.png"), "wb") as f:
            f.write(images.png_bytes(rows))

    def path(self, name):
        return os.path.join(self.folder, name)

    def run_fit(self, *args):
        done = subprocess.run(EMULATOR + [FIT] + list(args), cwd=self.folder,
                              capture_output=True, timeout=120)
        return done.returncode, done.stdout, done.stderr

    def write(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)

    def fitted(self, console, output, *options, width=24):
        self.assertEqual(self.run_fit("picture.png", output, "--width",
                                      str(width), "--cell", "8x8", "--console",
                                      console, *options), (0, b"", b""))
        with open(self.path(output), "rb") as f:
            return f.read()

    def test_the_models_own_looks_give_its_sprites(self):
        self.write("classic.txt", table_text(
            looks.CONSOLES["classic"],
            lambda cell: looks.look(cell >> 2, cell & 3)))
        for output, options in [("s.spr", []), ("s.bmp", []),
                                ("d.spr", ["--dither", "diffusion"])]:
            with self.subTest(output=output, options=options):
                self.assertEqual(
                    self.fitted("classic.txt", output, *options),
                    self.fitted("classic", "model-" + output, *options))

    def test_a_measured_look_is_chosen_where_the_picture_shows_it(self):
        # Where a console shows a cell as exactly the colour of a flat
        # picture, that cell is chosen: of all cells for a sprite, of a
        # bitmap's for a bitmap.
        colour = (201, 34, 77)
        with open(self.path("picture.png"), "wb") as f:
            f.write(images.png_bytes([[colour] * 4] * 2))
        unreachable = next(a * 4 + shade for a in range(0x70, 256)
                           for shade in range(3)
                           if (a, shade) not in reachable.REACHABLE)
        reachable_cell = next((a, shade) for a, shade in sorted(reachable.REACHABLE)
                              if a > 0x70 and a & 15 != a >> 4 and shade < 3)
        for output, moved in [("flat.spr", unreachable),
                              ("flat.bmp", reachable_cell[0] * 4 + reachable_cell[1])]:
            with self.subTest(output=output):
                self.write("moved.txt", table_text(
                    looks.CONSOLES["classic"],
                    lambda cell: colour if cell == moved
                    else looks.look(cell >> 2, cell & 3)))
                made = self.fitted("moved.txt", output, width=4)
                if output.endswith(".spr"):
                    self.assertEqual(set(made[4 + 2::4]), {moved >> 2})
                    self.assertEqual(set(made[4::4]),
                                     {[0x91, 0x92, 0x93, 0x88][moved & 3]})
                else:
                    rgb = bitmaps.PALETTE_RGB[reachable.REACHABLE[reachable_cell]]
                    self.assertIn(bytes(reversed(rgb)) * 4, made)

    def test_a_broken_table_is_refused_with_its_line(self):
        good = table_text(looks.CONSOLES["classic"],
                          lambda cell: looks.look(cell >> 2, cell & 3))
        lines = good.splitlines()
        cases = [
            ("\n".join(lines[:-1]), b"cut.txt has no line for cell 1023: a "
             b"looks table gives all 1,024."),
            (good.replace("colour 9 0000FF\n", ""), b"cut.txt has no line for "
             b"colour 9: a looks table gives all sixteen."),
            (good.replace("cell 5 0 1 medium", "cell 5 0 2 medium"), b"cut.txt "
             b"line 24: the cell's colours or glyph are not those of its "
             b"number."),
            (good.replace("cell 7 0 1 full 0.000 0.000 128.000",
                          "cell 7 0 1 full 0.000 0.000 256.000"), b"cut.txt "
             b"line 26: a cell line is \"cell\", the cell's number, its "
             b"background and foreground (0 to 15), its glyph and three codes "
             b"from 0 to 255."),
        ]
        for text, line in cases:
            with self.subTest(line=line):
                self.write("cut.txt", text)
                self.assertEqual(
                    self.run_fit("picture.png", "out.spr", "--console", "cut.txt"),
                    (1, b"", error_line(line)))
        self.write("good.txt", good)
        self.assertEqual(
            self.run_fit("picture.png", "out.spr", "--console",
                         "good.txt+direct2d"),
            (1, b"", error_line(b"good.txt is a looks table, measured as the "
                                b"console draws its shades: give it without "
                                b"+direct2d.")))
        self.assertFalse(os.path.exists(self.path("out.spr")))


FIELD = (4, 3)  # a field of equal cells, in cells


def sprite_file(rows):
    glyph = {shade: byte for byte, shade in SHADES.items()}
    out = bytearray(struct.pack("<HH", len(rows[0]), len(rows)))
    for row in rows:
        for attribute, shade in row:
            out += bytes((glyph[shade], 0x25, attribute, 0))
    return bytes(out)


def ppm_pixels(path):
    """A picture's width, height and RGB bytes, by ImageMagick."""
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"],
                          check=True, capture_output=True).stdout
    header = data.split(b"\n", 3)
    width, height = (int(n) for n in header[1].split())
    return width, height, header[3]


@unittest.skipIf(WINDOWS, "xterm is a terminal of this system's")
@unittest.skipUnless(xterm_console.available(),
                     "xterm, Xvfb and ImageMagick's import are needed")
class RealTerminal(unittest.TestCase):
    """xterm with DejaVu Sans Mono at 16 pixels, antialiased: its shades
    are neither quarters nor even patterns."""

    COLUMNS, ROWS = 136, 40

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        self.console = xterm_console.XtermConsole(
            self.folder, looks.CONSOLES["classic"], columns=self.COLUMNS,
            rows=self.ROWS)
        self.addCleanup(self.console.close)

    def test_the_table_matches_each_look_measured_alone(self):
        view = os.path.join(os.path.dirname(FIT), "quorvel-view")
        self.assertEqual(
            subprocess.run([FIT, "--chart", self.folder]).returncode, 0)
        # Each cell in a field of its own, as many fields as a screen holds.
        across = self.COLUMNS // FIELD[0]
        down = (self.ROWS - 1) // FIELD[1]
        screens = []
        for first in range(0, 1024, across * down):
            rows = [[(0, 3)] * (across * FIELD[0])
                    for _ in range(down * FIELD[1])]
            for i, cell in enumerate(range(first, min(first + across * down, 1024))):
                fx, fy = i % across, i // across
                for y in range(FIELD[1]):
                    for x in range(FIELD[0]):
                        rows[fy * FIELD[1] + y][fx * FIELD[0] + x] = (cell >> 2, cell & 3)
            name = os.path.join(self.folder, "fields-%d.spr" % len(screens))
            with open(name, "wb") as f:
                f.write(sprite_file(rows))
            screens.append(name)
        steps = ["'%s' '%s'" % (view, os.path.join(self.folder, "chart-all.spr")),
                 "import -window root '%s'" % os.path.join(self.folder, "shot.png")]
        for k, name in enumerate(screens):
            steps += ["printf '\\033[H\\033[2J'", "'%s' '%s'" % (view, name),
                      "import -window \"$WINDOWID\" '%s/field-%d.png'" % (self.folder, k)]
        self.console.run(steps)
        done = subprocess.run([FIT, "--read-chart", "shot.png", "looks.txt"],
                              cwd=self.folder, capture_output=True)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        _, table = read_table(os.path.join(self.folder, "looks.txt"))
        # The looks measured alone: the middle cells of each field, whole.
        alone = {}
        for k in range(len(screens)):
            width, height, pixels = ppm_pixels(
                os.path.join(self.folder, "field-%d.png" % k))
            self.assertEqual((width % self.COLUMNS, height % self.ROWS), (0, 0))
            cw, ch = width // self.COLUMNS, height // self.ROWS
            for i in range(across * down):
                cell = k * across * down + i
                if cell >= 1024:
                    break
                fx, fy = i % across, i // across
                x0, y0 = (fx * FIELD[0] + 1) * cw, (fy * FIELD[1] + 1) * ch
                total = [0.0] * 3
                for y in range(y0, y0 + ch):
                    row = pixels[3 * (y * width + x0):3 * (y * width + x0 + 2 * cw)]
                    for c in range(3):
                        total[c] += sum(looks.linear(v) for v in row[c::3])
                alone[cell] = tuple(unrounded_code(t / (2 * cw * ch)) for t in total)
        differences = [looks.ciede2000(looks.lab(table[cell]), looks.lab(alone[cell]))
                       for cell in range(1024)]
        mean = sum(differences) / 1024
        self.assertLess(mean, 0.1, "worst %.2f" % max(differences))
        # And the font is not what the model believes: the table is worth it.
        model = [looks.ciede2000(looks.lab(looks.look(cell >> 2, cell & 3)),
                                 looks.lab(alone[cell])) for cell in range(1024)]
        self.assertGreater(sum(model) / 1024, 1.0, "the model is as good")


if __name__ == "__main__":
    tool_under_test.main()
