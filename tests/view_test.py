#!/usr/bin/env python3
"""Runs quorvel-view as a user does and checks its terminal bytes and PNGs
against renderings written here from the rules, not from the program.

Usage: view_test.py QUORVEL_VIEW [EMULATOR] [unittest arguments]
"""

import gzip
import json
import math
import os
import resource
import signal
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bitmaps  # noqa: E402
import images  # noqa: E402
import looks  # noqa: E402
from pillow_python import pillow_python  # noqa: E402
import tool_under_test  # noqa: E402
from tool_under_test import take_tool_arguments  # noqa: E402

TOOL = None
EMULATOR = []
if __name__ == "__main__":
    TOOL, EMULATOR = take_tool_arguments()
WINDOWS = bool(TOOL) and TOOL.lower().endswith(".exe")

GLYPH_BYTES = [0x91, 0x92, 0x93, 0x88]  # light, medium, dark, full
GLYPH_UTF8 = ["\u2591", "\u2592", "\u2593", "\u2588"]
# Console colour (bit 0 blue, 1 green, 2 red, 3 bright) to SGR's number.
SGR = [0, 4, 2, 6, 1, 5, 3, 7]
# Which pixels of a 2 x 2 tile show the foreground, per shade, as the
# console fonts draw them: the whole rule at even cell sizes.
LIT = [[(0, 0)], [(0, 0), (1, 1)], [(0, 0), (1, 0), (0, 1)],
       [(0, 0), (1, 0), (0, 1), (1, 1)]]
# At odd sizes each cell lights round(share x width x height) pixels of one
# pattern over the whole picture: the 2 x 2 positions (column, row) in the
# glyph's order, its own first; within a position the 2 x 2 blocks in the
# order of Bayer's 8 x 8 matrix; on a tie the first in the cell.
ORDER = [[(0, 0), (1, 1), (1, 0), (0, 1)], [(0, 0), (1, 1), (1, 0), (0, 1)],
         [(1, 0), (0, 1), (0, 0), (1, 1)]]
BAYER = [[0, 32, 8, 40, 2, 34, 10, 42], [48, 16, 56, 24, 50, 18, 58, 26],
         [12, 44, 4, 36, 14, 46, 6, 38], [60, 28, 52, 20, 62, 30, 54, 22],
         [3, 35, 11, 43, 1, 33, 9, 41], [51, 19, 59, 27, 49, 17, 57, 25],
         [15, 47, 7, 39, 13, 45, 5, 37], [63, 31, 55, 23, 61, 29, 53, 21]]


def lit_in_cell(shade, x, y, width, height):
    """The set of (dx, dy) the glyph lights in the cell at column x, row y."""
    if shade == 3:
        return {(dx, dy) for dx in range(width) for dy in range(height)}
    if width % 2 == 0 and height % 2 == 0:
        return {(dx, dy) for dx in range(width) for dy in range(height)
                if (dx % 2, dy % 2) in LIT[shade]}
    wanted = math.floor((shade + 1) / 4 * width * height + 0.5)

    def place(dx, dy):
        px, py = x * width + dx, y * height + dy
        return (ORDER[shade].index((px % 2, py % 2)),
                BAYER[py // 2 % 8][px // 2 % 8], dy, dx)
    ranked = sorted(((dx, dy) for dx in range(width) for dy in range(height)),
                    key=lambda p: place(*p))
    return set(ranked[:wanted])


def sprite_bytes(cells):
    """cells: rows of (shade, attribute)."""
    height = len(cells)
    width = len(cells[0]) if cells else 0
    out = bytearray(struct.pack("<HH", width, height))
    for row in cells:
        for shade, attribute in row:
            out += bytes((GLYPH_BYTES[shade], 0x25, attribute, 0))
    return bytes(out)


def every_colour_cells():
    """16 x 16 cells: every foreground on every background, every shade."""
    return [[((x + y) % 4, bg << 4 | fg) for fg, x in zip(range(16),
                                                          range(16))]
            for bg, y in zip(range(16), range(16))]


def sgr(attribute):
    fg, bg = attribute & 15, attribute >> 4
    return "\x1b[%d;%dm" % ((90 if fg & 8 else 30) + SGR[fg & 7],
                            (100 if bg & 8 else 40) + SGR[bg & 7])


def rgb_sgr(attribute, console):
    colours = looks.CONSOLES[console]
    return "\x1b[38;2;%d;%d;%d;48;2;%d;%d;%dm" % (colours[attribute & 15] +
                                                 colours[attribute >> 4])


def terminal_text(cells, console=None):
    """What a terminal is sent: in its own sixteen colours, or in a
    console's as 24-bit colours."""
    out = ""
    for row in cells:
        previous = None
        for shade, attribute in row:
            if attribute != previous:
                out += sgr(attribute) if console is None else \
                    rgb_sgr(attribute, console)
                previous = attribute
            out += GLYPH_UTF8[shade]
        if row:
            out += "\x1b[0m"
        out += "\n"
    return out.encode("utf-8")


def rendering(cells, cell_width, cell_height, console="classic"):
    colours = looks.CONSOLES[console]
    rows = []
    for y, row in enumerate(cells):
        lit = [lit_in_cell(shade, x, y, cell_width, cell_height)
               for x, (shade, _) in enumerate(row)]
        for dy in range(cell_height):
            line = []
            for x, (shade, attribute) in enumerate(row):
                fg, bg = colours[attribute & 15], colours[attribute >> 4]
                for dx in range(cell_width):
                    line.append(fg if (dx, dy) in lit[x] else bg)
            rows.append(line)
    return rows


def flat_rendering(cells, console="classic"):
    return [[looks.look(attribute, shade, console) for shade, attribute in row]
            for row in cells]


_DECODE = r"""
import json, sys
from PIL import Image
Image.MAX_IMAGE_PIXELS = None
with Image.open(sys.argv[1]) as image:
    head = json.dumps([image.format, image.mode, image.size])
    sys.stdout.buffer.write(head.encode() + b"\n" +
                            image.convert("RGB").tobytes())
"""


def error_line(message):
    line = b"quorvel-view ERROR: " + message + b"\n"
    return line.replace(b"\n", b"\r\n") if WINDOWS else line


class ViewTest(unittest.TestCase):
    def setUp(self):
        self.tool = TOOL
        self.dir = tempfile.mkdtemp(prefix="quorvel-view-")
        self.addCleanup(shutil.rmtree, self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def put(self, name, content):
        with open(self.path(name), "wb") as f:
            f.write(content)

    def run_view(self, *args, preexec=None):
        done = subprocess.run(EMULATOR + [self.tool, *args], cwd=self.dir,
                              capture_output=True, timeout=120,
                              env=dict(os.environ, LANG="C.UTF-8"),
                              preexec_fn=preexec)
        return done.returncode, done.stdout, done.stderr

    def files(self):
        """Every readable file's content, by name."""
        contents = {}
        for name in os.listdir(self.dir):
            path = self.path(name)
            if os.path.isfile(path) and os.access(path, os.R_OK):
                with open(path, "rb") as f:
                    contents[name] = f.read()
        return contents

    def decoded(self, name):
        python = pillow_python()
        if python is None:
            self.skipTest("no Pillow")
        done = subprocess.run([python, "-c", _DECODE, self.path(name)],
                              capture_output=True, check=True, timeout=120)
        head, data = done.stdout.split(b"\n", 1)
        kind, mode, size = json.loads(head)
        self.assertEqual((kind, mode), ("PNG", "RGB"))
        return size, data

    def assert_picture(self, name, expected):
        size, data = self.decoded(name)
        height, width = len(expected), len(expected[0])
        self.assertEqual(tuple(size), (width, height))
        if data == b"".join(bytes(c for rgb in row for c in rgb)
                            for row in expected):
            return
        for y in range(height):
            for x in range(width):
                got = tuple(data[3 * (y * width + x):3 * (y * width + x) + 3])
                if got != expected[y][x]:
                    self.fail("%s: pixel at row %d, column %d is %s, not %s"
                              % (name, y, x, got, expected[y][x]))


class Terminal(ViewTest):
    def test_every_glyph_and_colour(self):
        cells = every_colour_cells()
        # A run of one attribute gets one code.
        cells.append([(s, 0x1F) for s in range(4)] * 4)
        self.put("all.spr", sprite_bytes(cells))
        self.assertEqual(self.run_view("all.spr"),
                         (0, terminal_text(cells), b""))

    def test_empty_sprites_draw_nothing(self):
        note = b"quorvel-view: e.spr has no cells: no picture was written.\n"
        if WINDOWS:
            note = note.replace(b"\n", b"\r\n")
        for width, height in ((0, 0), (0, 3), (3, 0)):
            self.put("e.spr", struct.pack("<HH", width, height))
            self.assertEqual(self.run_view("e.spr"), (0, b"", b""))
            for picture in ("e.png", "e.bmp"):
                self.assertEqual(self.run_view("e.spr", picture),
                                 (0, b"", note))
                self.assertFalse(os.path.exists(self.path(picture)))


    def on_terminal(self, name, columns):
        """Runs the viewer with standard output on a pseudo-terminal of the
        given width: what the terminal got, and standard error."""
        import fcntl
        import pty
        import termios
        import tty
        try:
            master, slave = pty.openpty()
        except OSError as e:
            self.skipTest("no pseudo-terminal here: %s" % e)
        fcntl.ioctl(slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", 24, columns, 0, 0))
        tty.setraw(slave)  # the bytes as written, no CR added
        with subprocess.Popen(EMULATOR + [TOOL, name], cwd=self.dir,
                              stdout=slave, stderr=subprocess.PIPE,
                              env=dict(os.environ, LANG="C.UTF-8")) as run:
            os.close(slave)
            out = b""
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:  # every writer gone
                    break
                if not chunk:
                    break
                out += chunk
            os.close(master)
            err = run.stderr.read()
            return run.wait(timeout=120), out, err

    @unittest.skipIf(WINDOWS, "a POSIX pseudo-terminal")
    def test_cut_to_a_narrow_terminal(self):
        cells = [[((x + y) % 4, (x * 7 + y) & 0xFF) for x in range(200)]
                 for y in range(3)]
        self.put("wide.spr", sprite_bytes(cells))
        note = b"quorvel-view: wide.spr is 200 cells wide and the terminal 80: the last 120 columns were left out. A PNG shows it whole (quorvel-view wide.spr PICTURE.png).\n"
        self.assertEqual(self.on_terminal("wide.spr", 80), (
            0, terminal_text([row[:80] for row in cells]), note))
        self.assertEqual(self.on_terminal("wide.spr", 199)[2],
                         note.replace(b"80: the last 120 columns were",
                                      b"199: the last 1 column was"))
        for columns in (200, 300):
            self.assertEqual(self.on_terminal("wide.spr", columns),
                             (0, terminal_text(cells), b""))
        # Redirected, never cut.
        self.assertEqual(self.run_view("wide.spr"),
                         (0, terminal_text(cells), b""))


class Animation(ViewTest):
    """An animation's frames file (quorvel-fit --frames): its frames one
    after the other where the output is no terminal, its first frame as a
    picture, its refusals."""

    def put_animation(self, delays, plays):
        self.frames = [[[(3, 0x1C)] * 3] * 2, [[(3, 0x2A)] * 3] * 2,
                       [[(1, 0x4E)] * 3] * 2][:len(delays)]
        lines = ["; quorvel frames: played %d times (0 for ever), %d frames, "
                 "then a line a frame: its sprite and its delay in "
                 "milliseconds" % (plays, len(delays))]
        for i, (cells, delay) in enumerate(zip(self.frames, delays)):
            self.put("a %d.spr" % i, sprite_bytes(cells))
            lines.append("a %d.spr %d" % (i, delay))
        self.put("anim-frames.txt", ("\n".join(lines) + "\n").encode())

    def test_in_a_pipe_each_frame_once(self):
        self.put_animation([100, 100, 100], 0)
        self.assertEqual(self.run_view("anim-frames.txt"), (0, b"".join(
            terminal_text(cells) for cells in self.frames), b""))
        self.assertEqual(self.run_view("anim-frames.txt", "first.png"),
                         (0, b"", b""))
        self.assert_picture("first.png", rendering(self.frames[0], 8, 16))

    def test_a_broken_frames_file(self):
        self.put_animation([100], 1)
        head = ("; quorvel frames: played 1 times (0 for ever), 1 frames, then "
                "a line a frame: its sprite and its delay in milliseconds\n")
        for text, line in [
            (head + "a 0.spr soon\n", b"bad.txt line 2: a frame's line is its "
             b"sprite's name and its delay in milliseconds."),
            (head + "../a 0.spr 10\n", b"bad.txt line 2: a frame's sprite is "
             b"named as it lies beside the file, with no folder."),
            (head, b"bad.txt lists no frames."),
            (head + "gone.spr 10\n", b"gone.spr cannot be read: No such file "
             b"or directory."),
        ]:
            with self.subTest(line=line):
                self.put("bad.txt", text.encode())
                self.assertEqual(self.run_view("bad.txt"),
                                 (2, b"", error_line(line)))


@unittest.skipIf(WINDOWS or shutil.which("tmux") is None,
                 "a terminal of this system's, in tmux")
class Playback(ViewTest):
    """Played in tmux: the frames in order, in place, and the terminal as
    it was found afterwards."""

    def setUp(self):
        super().setUp()
        self.server = "quorvel-%d-%s" % (os.getpid(), self._testMethodName)
        self.addCleanup(subprocess.run, ["tmux", "-L", self.server,
                                         "kill-server"], capture_output=True)
        subprocess.run(["tmux", "-u", "-L", self.server, "new-session", "-d",
                        "-x", "40", "-y", "12", "sh"], check=True,
                       env=dict(os.environ, LANG="C.UTF-8", PS1="$ "))

    def tmux(self, *args):
        return subprocess.run(["tmux", "-u", "-L", self.server, *args],
                              check=True, capture_output=True).stdout.decode()

    def play(self, delays, plays):
        Animation.put_animation(self, delays, plays)
        self.tmux("send-keys", "cd '%s' && clear && '%s' anim-frames.txt; "
                  "echo DONE" % (self.dir, TOOL), "Enter")

    def screen(self):
        return self.tmux("capture-pane", "-p", "-e")

    def wait_for(self, text, seconds=10):
        deadline = time.monotonic() + seconds
        while text not in self.screen():
            self.assertLess(time.monotonic(), deadline, self.screen())
            time.sleep(0.05)

    def test_frames_in_order_in_place_then_the_terminal_as_it_was(self):
        self.play([1500, 1500], 1)
        first, second = ("\x1b[%dm\x1b[%dm" % (90 + SGR[a & 7], 40 + SGR[a >> 4])
                         for a in (0x1C, 0x2A))
        self.wait_for(first)
        self.assertEqual(self.tmux("display", "-p", "#{cursor_flag}"), "0\n")
        self.wait_for(second)
        # In place: the second frame over the first, two rows, no more.
        lines = [line for line in self.screen().splitlines() if line]
        self.assertEqual(lines, [second + "\u2588" * 3, "\u2588" * 3])
        self.wait_for("DONE")
        self.assertEqual(self.tmux("display", "-p", "#{cursor_flag}"), "1\n")
        done = next(line for line in self.screen().splitlines()
                    if "DONE" in line)
        # No colour left on: the terminal's own again, if anything.
        self.assertEqual(done.replace("\x1b[39m", "").replace("\x1b[49m", ""),
                         "DONE")

    def test_a_key_stops_it_and_is_not_left_for_the_shell(self):
        self.play([200, 200], 0)  # for ever
        first = "\x1b[%dm" % (90 + SGR[0x1C & 7])
        self.wait_for(first)
        self.tmux("send-keys", "q")
        self.wait_for("DONE")
        self.assertEqual(self.tmux("display", "-p", "#{cursor_flag}"), "1\n")
        self.assertNotIn("$ q", self.screen())


class Picture(ViewTest):
    def test_cells_drawn_as_the_console_font_draws_them(self):
        cells = every_colour_cells()
        self.put("all.spr", sprite_bytes(cells))
        self.assertEqual(self.run_view("all.spr", "all.png"), (0, b"", b""))
        self.assert_picture("all.png", rendering(cells, 8, 16))
        self.assertEqual(self.run_view("all.spr", "odd.png", "--cell", "3x5"),
                         (0, b"", b""))
        self.assert_picture("odd.png", rendering(cells, 3, 5))

    def test_each_glyph_lights_its_share_at_any_size(self):
        # A field of every shade, white on black: each cell lights its
        # share of its pixels to within one, and in a field of light shade
        # no two lit pixels meet side by side or one above the other (the
        # seam two cells' lit rows made).
        cells = [[(shade, 0x0F)] * 5 for shade in range(4) for _ in range(3)]
        self.put("field.spr", sprite_bytes(cells))
        for width, height in ((7, 15), (6, 13), (9, 15), (3, 5), (8, 16)):
            with self.subTest(cell=(width, height)):
                self.assertEqual(self.run_view("field.spr", "f.png", "--cell",
                                               "%dx%d" % (width, height),
                                               "--force"), (0, b"", b""))
                self.assert_picture("f.png", rendering(cells, width, height))
                (columns, _), data = self.decoded("f.png")
                picture = [[tuple(data[3 * (py * columns + px):
                                       3 * (py * columns + px) + 3])
                            for px in range(columns)]
                           for py in range(len(data) // 3 // columns)]
                white = (255, 255, 255)
                for y, row in enumerate(cells):
                    for x, (shade, _) in enumerate(row):
                        count = sum(
                            picture[y * height + dy][x * width + dx] == white
                            for dy in range(height) for dx in range(width))
                        self.assertLessEqual(
                            abs(count - (shade + 1) / 4 * width * height), 1,
                            (shade, x, y, count))
                light = picture[:3 * height]
                for py, line in enumerate(light):
                    for px, colour in enumerate(line):
                        if colour != white:
                            continue
                        self.assertFalse(
                            px + 1 < len(line) and line[px + 1] == white or
                            py + 1 < len(light) and light[py + 1][px] == white,
                            (px, py))

    def test_one_pixel_a_cell_is_the_flat_look(self):
        cells = every_colour_cells()
        self.put("all.spr", sprite_bytes(cells))
        self.assertEqual(self.run_view("all.spr", "one.png", "--cell", "1x1"),
                         (0, b"", b""))
        self.assert_picture("one.png", flat_rendering(cells))

    def test_large_pictures_compressed_in_slices(self):
        # Over 8 MiB of pixels: deflated in slices on several processors.
        cells = [row[:8] for row in every_colour_cells()[:8]]
        self.put("big.spr", sprite_bytes(cells))
        self.assertEqual(self.run_view("big.spr", "big.png", "--cell",
                                       "256x256"), (0, b"", b""))
        self.assert_picture("big.png", rendering(cells, 256, 256))

    def test_flat_mixes_in_the_glyphs_proportion(self):
        cells = every_colour_cells()
        self.put("all.spr", sprite_bytes(cells))
        self.assertEqual(self.run_view("--flat", "all.spr", "flat.png"),
                         (0, b"", b""))
        self.assert_picture("flat.png", flat_rendering(cells))
        # As a screen's light adds up: half a cell of white on black is 188,
        # not the 128 that mixing the sRGB values would give.
        self.put("half.spr", sprite_bytes([[(1, 0x0F)]]))
        self.assertEqual(self.run_view("half.spr", "half.png", "--flat"),
                         (0, b"", b""))
        self.assert_picture("half.png", [[(188, 188, 188)]])

    def test_the_campbell_console(self):
        cells = every_colour_cells()
        self.put("all.spr", sprite_bytes(cells))
        self.assertEqual(self.run_view("all.spr", "c.png", "--console",
                                       "campbell", "--cell", "3x5"),
                         (0, b"", b""))
        self.assert_picture("c.png", rendering(cells, 3, 5, "campbell"))
        self.assertEqual(self.run_view("all.spr", "f.png", "--flat",
                                       "--console", "campbell"), (0, b"", b""))
        self.assert_picture("f.png", flat_rendering(cells, "campbell"))
        self.assertEqual(self.run_view("all.spr", "k.png", "--console",
                                       "classic", "--flat"), (0, b"", b""))
        self.assert_picture("k.png", flat_rendering(cells))

    def test_a_windows_terminal_scheme(self):
        # By its name, and from a scheme file of the user's: its colours
        # by name, each taken at its attribute.
        import json
        cells = every_colour_cells()
        self.put("all.spr", sprite_bytes(cells))
        self.assertEqual(self.run_view("all.spr", "h.png", "--console",
                                       "One-Half-Dark", "--cell", "2x3"),
                         (0, b"", b""))
        self.assert_picture("h.png", rendering(cells, 2, 3, "one-half-dark"))
        colours = {name: "#%02x%02x%02x" % (10 * i, 255 - 9 * i, 3 * i)
                   for i, name in enumerate(looks.ATTRIBUTE_ORDER)}
        self.put("mine.json", json.dumps(dict(colours, name="Mine")).encode())
        looks.CONSOLES["mine"] = [tuple(bytes.fromhex(colours[n][1:]))
                                  for n in looks.ATTRIBUTE_ORDER]
        self.addCleanup(looks.CONSOLES.pop, "mine")
        self.assertEqual(self.run_view("all.spr", "m.png", "--flat",
                                       "--console", "mine.json"),
                         (0, b"", b""))
        self.assert_picture("m.png", flat_rendering(cells, "mine"))

    def test_a_terminal_in_a_consoles_colours(self):
        cells = every_colour_cells()
        self.put("all.spr", sprite_bytes(cells))
        self.assertEqual(self.run_view("all.spr", "--console", "one-half-dark"),
                         (0, terminal_text(cells, "one-half-dark"), b""))

    def test_windows_terminal_drawing_with_direct2d(self):
        # Each shade a flat alpha of 64, 128, 191 or 255 out of 255 over
        # the background, in sRGB codes, rounded.
        cells = every_colour_cells()
        self.put("all.spr", sprite_bytes(cells))
        self.assertEqual(self.run_view("all.spr", "d.png", "--flat", "--console",
                                       "campbell+direct2d"), (0, b"", b""))
        colours = looks.CONSOLES["campbell"]
        alpha = [64, 128, 191, 255]
        self.assert_picture("d.png", [[tuple(
            math.floor(b + (f - b) * alpha[shade] / 255 + 0.5)
            for f, b in zip(colours[a & 15], colours[a >> 4]))
            for shade, a in row] for row in cells])

    def test_replaces_an_existing_picture(self):
        cells = [[(3, 0x4E)]]
        self.put("one.spr", sprite_bytes(cells))
        self.put("one.png", b"old")
        self.assertEqual(self.run_view("one.spr", "one.png", "--flat",
                                       "--force"), (0, b"", b""))
        self.assert_picture("one.png", [[(255, 255, 0)]])


class Refusals(ViewTest):
    def assert_refused(self, args, status, line, preexec=None):
        before = sorted(os.listdir(self.dir)), self.files()
        self.assertEqual(self.run_view(*args, preexec=preexec),
                         (status, b"", line), args)
        self.assertEqual((sorted(os.listdir(self.dir)), self.files()), before,
                         args)

    def test_damaged_sprites(self):
        good = sprite_bytes([[(0, 7), (1, 7)], [(2, 7), (3, 7)]])
        bad_cell = bytearray(good)
        bad_cell[4 + 4 * 3 + 1] = ord("#")
        bad_glyph = bytearray(good)
        bad_glyph[4 + 4 * 2] = 0xB0  # code page 437's light shade
        bad_end = bytearray(good)
        bad_end[4 + 4 * 1 + 3] = 1
        cases = [
            (b"\x02\x00", b"s.spr is too short for a sprite: it has 2 bytes, and a sprite's header alone has 4."),
            (b"\x02", b"s.spr is too short for a sprite: it has 1 byte, and a sprite's header alone has 4."),
            (good[:-1], b"s.spr is cut short: its header says 2 x 2 cells, which take 20 bytes, but it has 19."),
            (good + b"xyz", b"s.spr has 3 bytes left over after its 2 x 2 cells."),
            (bytes(bad_cell), b"s.spr is not a sprite: its cell at row 1, column 1 (counted from 0 at the top left) is not a shade glyph, \"%\", an attribute and 0."),
            (bytes(bad_glyph), b"s.spr is not a sprite: its cell at row 1, column 0 (counted from 0 at the top left) is not a shade glyph, \"%\", an attribute and 0."),
            (bytes(bad_end), b"s.spr is not a sprite: its cell at row 0, column 1 (counted from 0 at the top left) is not a shade glyph, \"%\", an attribute and 0."),
        ]
        for content, message in cases:
            with self.subTest(message):
                self.put("s.spr", content)
                for args in (["s.spr"], ["s.spr", "s.png"]):
                    self.assert_refused(args, 2, error_line(message))

    def test_missing_or_not_a_file(self):
        for picture in ([], ["none.png"], ["none.bmp"]):
            self.assert_refused(["none.spr", *picture], 2, error_line(
                b"none.spr cannot be read: No such file or directory."))
        os.mkdir(self.path("folder.spr"))
        self.assert_refused(["folder.spr"], 2,
                            error_line(b"folder.spr is not a regular file."))

    @unittest.skipIf(WINDOWS, "POSIX permissions")
    def test_unreadable(self):
        self.put("shut.spr", sprite_bytes([[(3, 7)]]))
        os.chmod(self.path("shut.spr"), 0)
        preexec = None
        if os.geteuid() == 0:  # root reads anything: run as nobody
            os.chmod(self.dir, 0o777)
            # The build folder may be closed to nobody.
            self.tool = shutil.copy(TOOL, self.path("quorvel-view"))
            preexec = lambda: os.setuid(65534)  # noqa: E731
        self.assert_refused(["shut.spr", "shut.png"], 2, error_line(
            b"shut.spr cannot be read: Permission denied."), preexec)

    def test_a_bitmap_given_as_the_sprite(self):
        bitmap = bitmaps.bmp_bytes([[(255, 0, 0)] * 3] * 2)
        # "BM" as a sprite's width: 19778 cells a row.
        as_sprite = b"BM\x01\x00" + bytes((0x88, 0x25, 7, 0)) * 19778
        cases = [("pic.bmp", bitmap, b"pic.bmp is a bitmap, not a sprite: convert it with quorvel first."),
                 ("pic.spr", bitmap, b"pic.spr is a bitmap, not a sprite: convert it with quorvel first."),
                 ("cut.bmp", bitmap[:-1], b"cut.bmp is cut short: its header says 19778 x %d cells, which take %d bytes, but it has %d." % (len(bitmap), 4 + 4 * 19778 * len(bitmap),
                            len(bitmap) - 1))]
        for name, content, message in cases:
            with self.subTest(name):
                self.put(name, content)
                self.assert_refused([name], 2, error_line(message))
        self.put("bm.spr", as_sprite)
        status, out, err = self.run_view("bm.spr")
        self.assertEqual((status, err), (0, b""))
        self.assertTrue(out.startswith((sgr(7) + GLYPH_UTF8[3]).encode()))

    def test_a_picture_given_as_the_sprite(self):
        # Each kind quorvel-fit reads, whole or only its first bytes: what
        # it is, and what makes a sprite of it, not that it is damaged.
        png = images.png_bytes([[(1, 2, 3)] * 3] * 2)
        cases = [("photo.png", png, b"a PNG picture"),
                 ("cut.png", png[:20], b"a PNG picture"),
                 ("photo.jpg", b"\xff\xd8\xff\xe0" + bytes(100),
                  b"a JPEG picture"),
                 ("anim.gif", b"GIF89a" + bytes(20), b"a GIF picture"),
                 ("old.gif", b"GIF87a" + bytes(20), b"a GIF picture"),
                 ("scan.tif", b"II*\x00" + bytes(20), b"a TIFF picture"),
                 ("scan.tiff", b"MM\x00*" + bytes(20), b"a TIFF picture"),
                 ("grey.pgm", b"P5\n3 2\n255\n" + bytes(6),
                  b"a netpbm picture"),
                 ("tupl.pam", b"P7\nWIDTH 1\n", b"a netpbm picture"),
                 ("photo.png.gz", gzip.compress(png), b"a gzipped picture"),
                 ("scan.gz", gzip.compress(b"II*\x00" + bytes(20)),
                  b"a gzipped picture")]
        for name, content, kind in cases:
            with self.subTest(name):
                self.put(name, content)
                for args in ([name], [name, "out.png"]):
                    self.assert_refused(args, 2, error_line(
                        name.encode() + b" is " + kind +
                        b", not a sprite: quorvel-fit makes a sprite of it."))
        # Gzipped text is no picture: the sprite reader's line stays.
        self.put("notes.gz", gzip.compress(b"shopping list"))
        status, out, err = self.run_view("notes.gz")
        self.assertEqual((status, out), (2, b""))
        self.assertNotIn(b"not a sprite: quorvel-fit", err)

    def test_picture_too_large(self):
        self.put("wide.spr", struct.pack("<HH", 65535, 1) +
                 bytes((0x88, 0x25, 7, 0)) * 65535)
        self.assert_refused(["wide.spr", "wide.png", "--cell", "256x256"], 2,
                            error_line(b"A PNG of 16776960 x 256 pixels is too large; use --flat or a smaller --cell."))

    def test_options_as_users_type_them(self):
        self.put("s.spr", sprite_bytes([[(1, 0x1F), (3, 0x88)]]))
        self.assertEqual(self.run_view("s.spr", "a.png", "--cell", "3x5",
                                       "--console", "campbell"),
                         (0, b"", b""))
        for options in (["--cell=3x5", "--console=campbell"],
                        ["--cell=3x5", "--console", "campbell"]):
            with self.subTest(options):
                self.assertEqual(self.run_view("s.spr", "b.png", *options,
                                               "--force"), (0, b"", b""))
                self.assertEqual(self.files()["b.png"], self.files()["a.png"])
        # After "--" a name is a name, whatever it looks like.
        self.put("--odd.spr", self.files()["s.spr"])
        self.assertEqual(self.run_view("--cell", "3x5", "--console",
                                       "campbell", "--", "--odd.spr",
                                       "c.png"), (0, b"", b""))
        self.assertEqual(self.files()["c.png"], self.files()["a.png"])

    def test_arguments(self):
        self.put("s.spr", sprite_bytes([[(0, 7)]]))
        self.put("s.bmp", b"BM the user's own bitmap")
        self.put("s.png", b"the user's own picture")
        usage = (b"usage: quorvel-view SPRITE.spr [PICTURE.png | PICTURE.bmp] [--cell WxH]\n"
                 b"         [--flat] [--console NAME] [--force]")
        self.assert_refused(["s.spr", "a.png", "b.png"], 1, error_line(
            b"Give one sprite and at most one picture.\n" + usage))
        for args in (["s.spr", "--flat"], ["s.spr", "s.bmp", "--flat"],
                     ["s.spr", "s.BMP", "--cell", "8x16"]):
            self.assert_refused(args, 1, error_line(
                b"--flat and --cell are for a PNG.\n" + usage))
        for cell in ("0x16", "8x", "8x16x", "257x1", "axb", "+8x16", "8x 16", " 8x16", "8x+16"):
            self.assert_refused(["s.spr", "s.png", "--cell", cell], 1,
                                error_line(b"--cell takes a size such as 8x16 (1 to 256 pixels a side).\n" +
                                           usage))
        self.assert_refused(["s.spr", "--big"], 1,
                            error_line(b"Unknown option --big.\n" + usage))
        for args in (["s.spr", "s.png", "--console", "Classic"],
                     ["s.spr", "s.bmp", "--console", "ansi"],
                     ["s.spr", "s.png", "--console"]):
            self.assert_refused(args, 1, error_line(
                b"--console takes classic, campbell, a Windows Terminal scheme's name such as one-half-dark, a colour scheme file or a looks table.\n" + usage))


def file_size_limit(limit):
    def apply():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    return apply


class WhereTheOutputCannotGo(ViewTest):
    def assert_fails(self, args, line, preexec=None):
        before = sorted(os.listdir(self.dir)), self.files()
        self.assertEqual(self.run_view(*args, preexec=preexec),
                         (1, b"", error_line(line)), args)
        self.assertEqual((sorted(os.listdir(self.dir)), self.files()), before,
                         args)

    def test_a_folder_that_is_not_there(self):
        self.put("s.spr", sprite_bytes([[(3, 7)]]))
        for picture in ("s.png", "s.bmp"):
            name = os.path.join("none", picture)
            self.assert_fails(["s.spr", name], name.encode() +
                              b" cannot be written: No such file or directory.")
        # A folder in the way.
        os.mkdir(self.path("f.png"))
        self.assert_fails(["s.spr", "f.png"], b"f.png cannot be written: " +
                          (b"Permission denied." if WINDOWS else
                           b"Is a directory."))

    @unittest.skipIf(WINDOWS, "a POSIX file size limit")
    def test_a_disk_that_fills_up(self):
        # 64 x 64 cells: the PNG and the bitmap are both over a kilobyte.
        self.put("s.spr", sprite_bytes([[((x + y) % 4, x * 3 + y & 0xFF)
                                         for x in range(64)]
                                        for y in range(64)]))
        for picture in ("s.png", "s.bmp"):
            self.assert_fails(["s.spr", picture], picture.encode() +
                              b" cannot be written: File too large.",
                              file_size_limit(1024))

    @unittest.skipUnless(os.path.exists("/dev/full") and not WINDOWS,
                         "a device that takes nothing")
    def test_standard_output_that_takes_nothing(self):
        self.put("s.spr", sprite_bytes([[(3, 7)]]))
        with open("/dev/full", "wb") as full:
            done = subprocess.run([self.tool, "s.spr"], cwd=self.dir,
                                  stdout=full, stderr=subprocess.PIPE,
                                  timeout=60)
        self.assertEqual((done.returncode, done.stderr), (1, error_line(
            b"The sprite could not be written to standard output.")))

    @unittest.skipUnless(tool_under_test.can_replace_meminfo(WINDOWS),
                         "needs root and mount namespaces")
    def test_a_machine_without_the_memory(self):
        # 64 x 64 cells take 24 KB to show, and their PNG 1.5 MB to make.
        self.put("s.spr", sprite_bytes([[(3, 7)] * 64] * 64))
        for kilobytes, args, status, line in (
                (100, ["s.spr", "s.png"], 2,
                 b"Not enough memory to make the PNG."),
                (10, ["s.spr"], 2, b"Not enough memory to show the sprite.")):
            with self.subTest(kilobytes=kilobytes):
                before = sorted(os.listdir(self.dir)), self.files()
                self.assertEqual(tool_under_test.run_with_meminfo(
                    kilobytes, self.meminfo_folder(),
                    [os.path.abspath(self.tool), *args], self.dir),
                    (status, b"", error_line(line)))
                self.assertEqual(
                    (sorted(os.listdir(self.dir)), self.files()), before)

    def meminfo_folder(self):
        folder = tempfile.mkdtemp(prefix="quorvel-meminfo-")
        self.addCleanup(shutil.rmtree, folder)
        return folder


class HelpAndNames(ViewTest):
    def test_help(self):
        asked = [[], ["help"], ["-h"], ["--help"]]
        if WINDOWS:  # Windows programs take /? for help
            asked.append(["/?"])
        for args in asked:
            with self.subTest(args):
                status, out, err = self.run_view(*args)
                self.assertEqual((status, err), (0, b""))
                text = out.replace(b"\r\n", b"\n")
                self.assertTrue(text.startswith(b"quorvel-view shows a console sprite file"), text)
                for word in (b"SPRITE.spr PICTURE.png", b"--cell WxH",
                             b"--flat", b"--console NAME",
                             b"Exit status"):
                    self.assertIn(word, text)
                self.assertTrue(text.endswith(
                    b"--help, or /?, prints this. See README.txt beside the program.\n"
                    if WINDOWS else
                    b"--help prints this. See man quorvel-view.\n"), text)

    def assert_untouched(self, args, line):
        before = self.files()
        self.assertEqual(self.run_view(*args), (1, b"", error_line(line)))
        self.assertEqual(self.files(), before)

    def test_the_picture_must_be_a_png_or_a_bitmap(self):
        self.put("s.spr", sprite_bytes([[(3, 7)]]))
        self.put("s.jpg", b"the user's own photo")
        for name in ("s.jpg", "s.spr", "png", "s.bmp.gz", "bmp"):
            with self.subTest(name):
                self.assert_untouched(["s.spr", name], name.encode() + (
                    b": the picture's name must end in .png or .bmp."))
        for name in ("S.PNG", "S.Bmp"):
            self.assertEqual(self.run_view("s.spr", name), (0, b"", b""))
            with open(self.path(name), "rb") as f:
                self.assertEqual(f.read(2), b"\x89P" if "P" in name
                                 else b"BM")

    @unittest.skipIf(WINDOWS, "POSIX links")
    def test_the_picture_is_never_the_sprite_itself(self):
        self.put("s.spr", sprite_bytes([[(0, 7)]]))
        os.symlink("s.spr", self.path("link.png"))
        os.link(self.path("s.spr"), self.path("hard.png"))
        os.symlink("s.spr", self.path("link.bmp"))
        for name in ("link.png", "hard.png", "link.bmp"):
            with self.subTest(name):
                self.assert_untouched(["s.spr", name], name.encode() + (
                    b" is the sprite itself: give the picture a name of its own."))


    def test_a_picture_of_the_users_only_with_force(self):
        # quorvel picture.bmp wrote picture.spr; a.png is a picture of the
        # user's: neither is written over unless the user says so.
        self.put("picture.spr", sprite_bytes([[(3, 7)]]))
        for picture in ("picture.bmp", "a.png", "PIC.BMP"):
            with self.subTest(picture):
                self.put(picture, b"the user's own picture")
                self.assert_untouched(["picture.spr", picture],
                                      picture.encode() + b" exists: give --force to replace it.")
                self.assertEqual(self.run_view("picture.spr", picture,
                                               "--force"), (0, b"", b""))
                self.assertNotEqual(self.files()[picture],
                                    b"the user's own picture")
        # A picture not yet there is written, and again with --force.
        self.assertEqual(self.run_view("picture.spr", "new.png"),
                         (0, b"", b""))
        self.assertEqual(self.run_view("picture.spr", "new.png", "--force"),
                         (0, b"", b""))

    @unittest.skipIf(WINDOWS, "POSIX links")
    def test_links_are_followed_before_the_rule(self):
        self.put("s.spr", sprite_bytes([[(3, 7)]]))
        self.put("photo.png", b"the user's own photo")
        os.symlink("photo.png", self.path("view.png"))
        self.assert_untouched(["s.spr", "view.png"],
                              b"view.png exists: give --force to replace it.")
        os.symlink("s.spr", self.path("self.png"))
        self.assert_untouched(["s.spr", "self.png", "--force"],
                              b"self.png is the sprite itself: give the picture a name of its own.")
        os.symlink("loop.png", self.path("loop.png"))
        self.assert_untouched(["s.spr", "loop.png"],
                              b"loop.png cannot be written: Too many levels of symbolic links.")


if __name__ == "__main__":
    tool_under_test.main()
