#!/usr/bin/env python3
"""Runs the built tool as a user does, in a fresh folder each time, and checks
its status, standard output, standard error and every file it leaves against
an independent reference.

Usage: end_to_end_test.py TOOL [EMULATOR] [unittest arguments]
A Windows build (TOOL ending in .exe) runs under EMULATOR, i.e. Wine: its
standard output and error end lines with CR LF, and the tests that need
POSIX file semantics are left out.
"""

import os
import random
import concurrent.futures
import glob
import gzip
import json
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bitmap_cases  # noqa: E402
import bitmaps  # noqa: E402
import bmp_reference  # noqa: E402
import pnm_cases  # noqa: E402
import pnm_reference  # noqa: E402
from pillow_python import pillow_python  # noqa: E402
import tool_under_test  # noqa: E402
from tool_under_test import take_tool_arguments  # noqa: E402
from images import (  # noqa: E402
    INRIMAGE, LIST_FORMAT, PANDORE, PFM, PNG_SIGNATURE, PNM_CLAIM,
    PNM_WRAPPING, png_bytes, png_samples, ppm_bytes)

TOOL = None
EMULATOR = []
if __name__ == "__main__":
    TOOL, EMULATOR = take_tool_arguments()
WINDOWS = bool(TOOL) and TOOL.lower().endswith(".exe")
# Under the address sanitizer, or Wine, the address space cannot be limited.
SANITIZED = bool(os.environ.get("QUORVEL_SANITIZED"))
UNLIMITED = SANITIZED or WINDOWS
POSIX_ONLY = unittest.skipIf(WINDOWS, "POSIX file semantics")
# The longest tests run their cases as this many tests, a quarter each, so
# that the parts the tests run in side by side share them out.
QUARTERS = 4


def in_quarters(cls):
    """Adds test_<name>_0 to _3 to cls for each of its methods named
    every_...(self, quarter): each runs every QUARTERS-th case from its
    own."""
    for name in [n for n in vars(cls) if n.startswith("every_")]:
        for quarter in range(QUARTERS):
            setattr(cls, "test_%s_%d" % (name, quarter),
                    lambda self, m=getattr(cls, name), q=quarter: m(self, q))
    return cls


def text(data):
    """Bytes as the tool writes them to standard output or error."""
    return data.replace(b"\n", b"\r\n") if WINDOWS else data

HELP = (b"\nQUORVEL.EXE v1.0 By Dralvenk\nCommandline HELPFILE\n"
        b"Program build 003 - may crash rarely!\n\n"
        b"DESCRIPTION:\n"
        b"\tCreates console 8bit sprites from image files.\n"
        b"\tThe only supported extension is only bmp for now.\n"
        b"\tOutputted spr files can be used with brenzo's sprite.exe\n"
        b"\tin order to display them in the console from batch file.\n"
        b"\tFurther alterations to the spr file can be made using\n"
        b"\tbrenzo's editor.exe.\n\n"
        b"USAGE:\n"
        b"\tThe usage is very simple. Following commands exist:\n"
        b"\t  QUORVEL filename\tConverts \"filename\" image to 8bit spr file.\n"
        b"\t  QUORVEL help\t\tDisplays this helpfile.\n\n"
        b"END OF HELPFILE.\n\n")


def error_line(message):
    return text(b"Quorvel.exe ERROR: " + message + b"\n")


UNKNOWN = error_line(b'Unknown argument(s). See "QUORVEL help" for help.')
INVALID = error_line(
    b'The given file has invalid format. See "QUORVEL help" for help.')
NOT_OPENED = error_line(
    b"Output file cannot be written. Check permissions in the folder.")
INCOMPLETE = error_line(b"Output file could not be written completely.")
TOO_LARGE = error_line(
    b"Image is too large for a sprite file (at most 65535 x 65535 pixels).")
NO_MEMORY = error_line(b"Not enough memory to convert the image.")
UNREADABLE = b"Quorvel.exe ERROR: The image cannot be read: "

WHITE, BLACK = (255, 255, 255), (0, 0, 0)
def random_rows(width, height, seed, colours=None):
    rng = random.Random(seed)
    if colours is None:
        return [[tuple(rng.randrange(256) for _ in range(3))
                 for _ in range(width)] for _ in range(height)]
    return [[rng.choice(colours) for _ in range(width)] for _ in range(height)]


class ToolTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvel-e2e-")
        # The library may start an outside converter found on PATH; with
        # none reachable the result is the same on every machine.
        self.bin = tempfile.mkdtemp(prefix="quorvel-nobin-")
        # The system's temporary folder as the tool sees it: after every
        # run it must hold nothing of the run's.
        self.tmp = tempfile.mkdtemp(prefix="quorvel-systmp-")
        self.planted_in_tmp = set()
        self.addCleanup(self._remove, self.dir)
        self.addCleanup(self._remove, self.bin)
        self.addCleanup(self._remove, self.tmp)

    @staticmethod
    def _remove(folder):
        for root, dirs, _ in os.walk(folder):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        shutil.rmtree(folder)

    def path(self, name):
        return os.path.join(self.dir, name)

    def put(self, name, content):
        os.makedirs(os.path.dirname(self.path(name)), exist_ok=True)
        with open(self.path(name), "wb") as f:
            f.write(content)

    def run_tool(self, *args, preexec=None, stdin=b"", timeout=120,
                 env=None, alone=True):
        # Wine takes the arguments' encoding from the locale.
        done = subprocess.run(EMULATOR + [TOOL, *args], cwd=self.dir,
                              input=stdin, env=self.environment(env),
                              capture_output=True, timeout=timeout,
                              preexec_fn=preexec)
        if alone:  # parallel runs see each other's files
            self.assert_nothing_left_in_tmp()
        return done.returncode, done.stdout, done.stderr

    def environment(self, extra=None):
        # Wine takes the arguments' encoding from the locale.
        environment = dict(os.environ, PATH=self.bin, LANG="C.UTF-8")
        if not WINDOWS:  # Wine finds its server through TMPDIR
            # TMP and TEMP are where the image library itself would go.
            environment.update(TMPDIR=self.tmp, TMP=self.tmp, TEMP=self.tmp)
        environment.update(extra or {})
        return environment

    def assert_nothing_left_in_tmp(self):
        if WINDOWS:  # the Windows user's own, in Wine's prefix
            prefix = os.environ.get("WINEPREFIX",
                                    os.path.expanduser("~/.wine"))
            left = glob.glob(os.path.join(prefix, "drive_c", "users", "*",
                                          "Temp", "quorvel-*"))
            self.assertEqual(left, [], "left in the temporary folder")
            return
        left = set(os.listdir(self.tmp)) - self.planted_in_tmp
        self.assertEqual(left, set(), "left in the temporary folder")

    def assert_sprite(self, actual, rows, name):
        """actual is the sprite of rows; otherwise the failure names the
        first differing cell."""
        expected = bitmaps.sprite_bytes(rows)
        if actual == expected:
            return
        if actual is None or len(actual) != len(expected) or \
                actual[:4] != expected[:4]:
            self.fail("%s: sprite of %s bytes, header %s; expected %d bytes, header %s" % (name, None if actual is None else
                                     len(actual), actual and actual[:4].hex(),
                                     len(expected), expected[:4].hex()))
        width = len(rows[0])
        cell = next(i for i in range(4, len(expected), 4)
                    if actual[i:i + 4] != expected[i:i + 4])
        y, x = divmod((cell - 4) // 4, width)
        self.fail("%s: cell at row %d, column %d (pixel #%02x%02x%02x): expected %s, got %s" % (
                      name, y, x, *rows[y][x],
                      expected[cell:cell + 4].hex(" "),
                      actual[cell:cell + 4].hex(" ")))

    def clear(self):
        """Empties the work folder, between cases that each check it all."""
        self._remove(self.dir)
        os.mkdir(self.dir)

    def folder(self):
        """Every file and link under the work folder, with its content."""
        found = {}
        for root, dirs, files in os.walk(self.dir):
            for name in dirs + files:
                full = os.path.join(root, name)
                key = os.path.relpath(full, self.dir)
                if os.path.islink(full):
                    found[key] = ("link", os.readlink(full))
                elif os.path.isdir(full):
                    found[key] = "folder"
                elif not os.path.isfile(full):
                    found[key] = "special"
                else:
                    with open(full, "rb") as f:
                        found[key] = f.read()
        return found

    def assert_converts(self, name, content, rows, output):
        """Converting name (holding content) succeeds silently and adds
        exactly the output file, holding the reference sprite of rows."""
        self.put(name, content)
        before = self.folder()
        self.assertEqual(self.run_tool(name), (0, b"", b""), name)
        after = self.folder()
        self.assert_sprite(after.get(output), rows, name)
        before[output] = after[output]
        self.assertEqual(after, before, name)


class HelpAndArguments(ToolTest):
    def test_help(self):
        for args in ([], ["help"], ["help", "pic.bmp"]):
            self.assertEqual(self.run_tool(*args), (0, text(HELP), b""),
                             args)

    def test_refused_arguments(self):
        # Real bitmaps behind the names show that nothing is converted.
        for name in ("picture.png", "picture.bmq", "HELP", "BMP"):
            self.put(name, bitmaps.bmp_bytes([[WHITE]]))
        before = self.folder()
        cases = [("HELP", UNKNOWN), ("Help", UNKNOWN), ("", UNKNOWN),
                 ("-h", UNKNOWN), ("BMP", UNKNOWN), ("picture.png", INVALID),
                 ("picture.bmq", INVALID), ("picture_BMP.x", INVALID),
                 ("bmp.", INVALID)]
        for argument, message in cases:
            self.assertEqual(self.run_tool(argument, "x.bmp"),
                             (1, b"", message), argument)
        self.assertEqual(self.folder(), before)

    def test_bmp_in_any_letter_case(self):
        rows = [[WHITE, (0, 0, 0x80)]]
        for name, output in (("PIC.BMP", "PIC.spr"), ("x.Bmp", "x.spr"),
                             ("a.bMp.png", "a.bMp.spr")):
            self.assert_converts(name, bitmaps.bmp_bytes(rows), rows, output)

    def test_only_the_first_argument_counts(self):
        self.put("b.bmp", bitmaps.bmp_bytes([[BLACK]]))
        self.assert_converts("help.bmp", bitmaps.bmp_bytes([[WHITE]]),
                             [[WHITE]], "help.spr")
        rows = [[BLACK, WHITE]]
        self.put("a.bmp", bitmaps.bmp_bytes(rows))
        self.assertEqual(self.run_tool("a.bmp", "extra", "b.bmp"),
                         (0, b"", b""))
        self.assertTrue(os.path.exists(self.path("a.spr")))
        self.assertFalse(os.path.exists(self.path("b.spr")))


class Conversion(ToolTest):
    def test_bit_depths_and_orientations(self):
        # 11 pixels a row leaves row padding at every depth but 32.
        rng = random.Random(7)
        for bpp in (1, 4, 8, 24, 32):
            colours = None
            if bpp <= 8:
                colours = [tuple(rng.randrange(256) for _ in range(3))
                           for _ in range(1 << bpp)]
            rows = random_rows(11, 7, bpp, colours)
            for top_down in (False, True):
                with self.subTest(bpp=bpp, top_down=top_down):
                    name = "d%d%s.bmp" % (bpp, "t" if top_down else "b")
                    self.assert_converts(
                        name, bitmaps.bmp_bytes(rows, bpp, top_down), rows,
                        name[:-4] + ".spr")

    def test_every_palette_colour_and_many_others(self):
        colours = bitmaps.PALETTE_RGB
        rows = [colours[y * 16:y * 16 + 16] for y in range(16)]
        self.assert_converts("palette.bmp", bitmaps.bmp_bytes(rows), rows,
                             "palette.spr")
        rows = random_rows(61, 37, 1)
        self.assert_converts("noise.bmp", bitmaps.bmp_bytes(rows), rows,
                             "noise.spr")

    def test_bytes_0x0A_stay_single(self):
        # A width of 10, a height of 266 and green's attribute 0x0A.
        green = (0, 255, 0)
        rows = random_rows(10, 266, 3, [green, WHITE, (0, 0, 0x80)])
        self.assert_converts("lines.bmp", bitmaps.bmp_bytes(rows), rows,
                             "lines.spr")
        sprite = self.folder()["lines.spr"]
        self.assertEqual(len(sprite), 4 + 4 * 10 * 266)
        self.assertEqual(sprite[:4], b"\x0a\x00\x0a\x01")

    def test_output_path_replaces_the_last_four_characters(self):
        rows = [[WHITE, BLACK, (0x20, 0, 0x80)]]
        bmp = bitmaps.bmp_bytes(rows)
        for name, output in [("pic.bmp", "pic.spr"), (".bmp", ".spr"),
                             ("photos/pic.bmp", "photos/pic.spr"),
                             ("a.bmp.png", "a.bmp.spr"),
                             ("my.bmpfiles/pic.gif", "my.bmpfiles/pic.spr")]:
            self.assert_converts(name, bmp, rows, output)

    def test_replaces_its_own_input(self):
        rows = [[WHITE], [BLACK]]
        self.put("x.bmp.spr", bitmaps.bmp_bytes(rows))
        self.assertEqual(self.run_tool("x.bmp.spr"), (0, b"", b""))
        self.assertEqual(self.folder(),
                         {"x.bmp.spr": bitmaps.sprite_bytes(rows)})

    def test_grey_image_from_another_reader(self):
        values = [0, 0x20, 0x80, 0xC0, 0xFF]
        self.put("g.bmp.pgm", b"P5\n5 1\n255\n" + bytes(values))
        self.assertEqual(self.run_tool("g.bmp.pgm"), (0, b"", b""))
        self.assertEqual(self.folder()["g.bmp.spr"],
                         bitmaps.sprite_bytes([[(v, v, v) for v in values]]))

    def test_existing_output_is_replaced_and_keeps_its_permissions(self):
        self.put("pic.spr", b"old sprite")
        os.chmod(self.path("pic.spr"), 0o604)
        rows = [[WHITE, BLACK]]
        self.assert_converts("pic.bmp", bitmaps.bmp_bytes(rows), rows,
                             "pic.spr")
        if not WINDOWS:
            self.assertEqual(
                stat.S_IMODE(os.stat(self.path("pic.spr")).st_mode), 0o604)

    def test_names_beyond_the_ansi_code_page(self):
        rows = [[WHITE, (0, 0, 0x80)]]
        for name in ("späť.bmp", "спрайт.bmp", "精灵.bmp"):
            self.assert_converts(name, bitmaps.bmp_bytes(rows), rows,
                                 name[:-4] + ".spr")
        # Error lines name them in UTF-8 when redirected.
        self.put("спрайт.bmp", b"not a bitmap")
        self.assertEqual(self.run_tool("спрайт.bmp"), (2, b"", error_line(
            "спрайт.bmp is not a bitmap.".encode("utf-8"))))

    @POSIX_ONLY
    def test_link_at_output_has_its_target_replaced(self):
        self.put("sprites/real.spr", b"old sprite")
        os.symlink("sprites/real.spr", self.path("pic.spr"))
        rows = [[BLACK, WHITE]]
        self.put("pic.bmp", bitmaps.bmp_bytes(rows))
        expected = self.folder()
        expected["sprites/real.spr"] = bitmaps.sprite_bytes(rows)
        self.assertEqual(self.run_tool("pic.bmp"), (0, b"", b""))
        self.assertEqual(self.folder(), expected)


def file_size_limit(limit, ignore_sigxfsz):
    def apply():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        signal.signal(signal.SIGXFSZ,
                      signal.SIG_IGN if ignore_sigxfsz else signal.SIG_DFL)
    return apply


# Runs "$3" "$4" with PATH "$5" and the folders "$1" and "$2" mounted
# read-only over themselves (in a mount namespace of the run's own).
READ_ONLY_RUN = ('for folder in "$1" "$2"; do mount --bind "$folder" "$folder" && mount -o remount,bind,ro "$folder" || exit 99; done; PATH="$5" exec "$3" "$4"')


# Runs "$3" "$4" with PATH "$5" and a file system of "$2" bytes mounted on
# "$1" (in a mount namespace of the run's own).
SMALL_DISK_RUN = ('mount -t tmpfs -o size="$2" tmpfs "$1" || exit 99; PATH="$5" exec "$3" "$4"')


def can_make_read_only_folders():
    if WINDOWS or not hasattr(os, "geteuid") or os.geteuid() != 0 or \
            shutil.which("unshare") is None or shutil.which("true") is None:
        return False
    probe = tempfile.mkdtemp(prefix="quorvel-ro-")
    try:
        done = subprocess.run(["unshare", "-m", "sh", "-c", READ_ONLY_RUN,
                               "sh", probe, probe, shutil.which("true"), "",
                               os.environ["PATH"]],
                              capture_output=True, timeout=30)
        return done.returncode == 0
    except (OSError, subprocess.SubprocessError):
        return False
    finally:
        os.rmdir(probe)


class Failures(ToolTest):
    def assert_fails(self, argument, status, stderr, preexec=None):
        before = self.folder()
        self.assertEqual(self.run_tool(argument, preexec=preexec),
                         (status, b"", stderr), argument)
        self.assertEqual(self.folder(), before, argument)

    def test_output_that_cannot_be_opened(self):
        self.put("pic.bmp", bitmaps.bmp_bytes([[WHITE]]))
        os.mkdir(self.path("pic.spr"))
        self.assert_fails("pic.bmp", 1, NOT_OPENED)

    @POSIX_ONLY
    @unittest.skipIf(os.geteuid() == 0, "permissions do not bind root")
    def test_read_only_folder_and_file(self):
        self.put("shut/pic.bmp", bitmaps.bmp_bytes([[WHITE]]))
        os.chmod(self.path("shut"), 0o555)
        self.assert_fails("shut/pic.bmp", 1, NOT_OPENED)
        self.put("pic.bmp", bitmaps.bmp_bytes([[WHITE]]))
        self.put("pic.spr", b"old sprite")
        os.chmod(self.path("pic.spr"), 0o444)
        self.assert_fails("pic.bmp", 1, NOT_OPENED)

    def test_failed_write_keeps_the_old_sprite(self):
        self.put("pic.bmp", bitmaps.bmp_bytes(random_rows(64, 64, 5)))
        self.put("pic.spr", b"old sprite")
        # Wine's own handling of SIGXFSZ is not the tool's.
        for ignore in (True,) if WINDOWS else (True, False):
            with self.subTest(sigxfsz_ignored=ignore):
                self.assert_fails("pic.bmp", 1, INCOMPLETE,
                                  file_size_limit(4096, ignore))

    def test_too_large_for_the_header(self):
        self.put("wide.bmp", bitmaps.blank_bmp_bytes(65536, 1))
        self.put("tall.bmp", bitmaps.blank_bmp_bytes(1, 65536))
        self.assert_fails("wide.bmp", 1, TOO_LARGE)
        self.assert_fails("tall.bmp", 1, TOO_LARGE)

    def test_library_reports_its_own_failures(self):
        before = self.folder()
        status, out, err = self.run_tool("missing.bmp")
        self.assertEqual((status, out), (2, b""))
        self.assertIn(b"[CImg] *** CImgIOException ***", err)
        self.assertIn(b"'missing.bmp'", err)
        self.assertNotIn(b"Quorvel.exe ERROR", err)
        self.assertEqual(self.folder(), before)

    def test_no_converter_installed(self):
        # A PNG's signature and nothing else; no converter is on PATH.
        self.put("junk.bmp.png", PNG_SIGNATURE + b"not a picture at all\n")
        before = self.folder()
        self.assertEqual(self.run_tool("junk.bmp.png"), (2, b"", error_line(
            b"junk.bmp.png can only be read with ImageMagick: install it, or save the image as a bitmap.")))
        self.assertEqual(self.folder(), before)

    @unittest.skipUnless(can_make_read_only_folders(),
                         "read-only mounts need root and mount namespaces")
    def test_no_temporary_folder_can_be_made(self):
        # The system's temporary folder, and the one TMPDIR names, mounted
        # read-only for this run alone.
        self.put("g.bmp.gz", gzip.compress(bitmaps.bmp_bytes([[WHITE]])))
        self.put("pic.bmp", bitmaps.bmp_bytes([[WHITE]]))
        line = error_line(b"No temporary folder can be made: check the system's temporary folder (TMPDIR, TEMP).")
        for name in ("g.bmp.gz", "pic.bmp"):
            with self.subTest(name):
                before = self.folder()
                environment = self.environment()
                done = subprocess.run(
                    ["unshare", "-m", "sh", "-c", READ_ONLY_RUN, "sh",
                     "/tmp", self.tmp, os.path.abspath(TOOL), name,
                     environment["PATH"]],
                    cwd=self.dir, env=dict(environment, PATH=os.environ["PATH"]),
                    capture_output=True, timeout=60)
                self.assertEqual((done.returncode, done.stdout, done.stderr),
                                 (2, b"", line))
                self.assertEqual(self.folder(), before)

    @unittest.skipIf(UNLIMITED, "the address space cannot be limited")
    def test_out_of_memory(self):
        # The library's 192 MB image fits under the limit; the grids do not.
        self.put("big.bmp", bitmaps.blank_bmp_bytes(8192, 8192, 1))
        limit = 280 << 20
        self.assert_fails("big.bmp", 2, NO_MEMORY, lambda: resource.setrlimit(
            resource.RLIMIT_AS, (limit, limit)))



def machine_memory():
    """Memory and swap of this machine in bytes, as Linux tells them."""
    total = 0
    try:
        with open("/proc/meminfo") as f:
            for line in f:
                if line.startswith(("MemTotal:", "SwapTotal:")):
                    total += int(line.split()[1]) * 1024
    except OSError:
        return 1 << 62
    return total


def address_space_limit(limit):
    def apply():
        if not UNLIMITED:
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    return apply


def real_imagemagick():
    """A real ImageMagick convert on PATH, or None."""
    for folder in os.environ.get("PATH", "").split(os.pathsep):
        program = os.path.join(folder, "convert")
        if not os.access(program, os.X_OK):
            continue
        try:
            version = subprocess.run([program, "-version"], timeout=20,
                                     capture_output=True).stdout
        except (OSError, subprocess.SubprocessError):
            continue
        if version.startswith(b"Version: ImageMagick"):
            return program
    return None


# A converter that only leaves a mark where QUORVEL_TEST_MARK names: a
# shell script of builtins (the tests' PATH holds no programs), or on
# Windows a program built with the tests.
MARK = "planted-converter-ran"
CONVERTER_NAMES = (("magick.exe", "convert.exe", "gm.exe") if WINDOWS
                   else ("convert", "magick", "gm"))


def plant_converter(folder, name):
    target = os.path.join(folder, name)
    if WINDOWS:
        shutil.copy(os.path.join(os.path.dirname(TOOL), "tests",
                                 "planted_converter.exe"), target)
    else:
        with open(target, "wb") as f:
            f.write(b'#!/bin/sh\necho ran > "$QUORVEL_TEST_MARK"\n')
        os.chmod(target, 0o755)


class SafeLoading(ToolTest):
    def test_kinds_the_library_reads_convert_exactly(self):
        for name, rows, content in bitmap_cases.exact_variants():
            with self.subTest(name):
                self.assert_converts(name, content, rows,
                                     name[:-4] + ".spr")

    def test_damaged_and_misread_bitmaps_are_refused(self):
        # Each fails fast with one line and leaves nothing, under an address
        # space of 2 GiB.
        for name, content, status, message in bitmap_cases.refusals():
            with self.subTest(name):
                self.put(name, content)
                before = self.folder()
                line = error_line(message.format(name=name).encode())
                self.assertEqual(
                    self.run_tool(name, timeout=20,
                                  preexec=address_space_limit(2 << 30)),
                    (status, b"", line))
                self.assertEqual(self.folder(), before)

    def test_only_regular_files(self):
        names = ["folder.bmp"]
        os.mkdir(self.path("folder.bmp"))
        if not WINDOWS:
            names += ["pipe.bmp", "null.bmp"]
            os.mkfifo(self.path("pipe.bmp"))
            os.symlink("/dev/null", self.path("null.bmp"))
        before = self.folder()
        for name in names:
            self.assertEqual(self.run_tool(name, timeout=20), (
                2, b"", error_line(name.encode() + b" is not a regular file.")))
        self.assertEqual(self.folder(), before)

    def test_only_local_files(self):
        line = error_line(b"Only local files can be converted.")
        for url in ("http://localhost:9/pic.bmp", "HTTPS://example.invalid/a.bmp",
                    "hTtP://x/y.bmp.png"):
            self.assertEqual(self.run_tool(url, timeout=20), (1, b"", line))
        self.assertEqual(self.folder(), {})

    def test_names_the_library_reads_as_standard_input(self):
        rows = [[(255, 255, 255), (0, 0, 0x80)]]
        other = bitmaps.bmp_bytes([[(0, 0, 0)]])
        self.put("-.bmp", bitmaps.bmp_bytes(rows))
        self.assertEqual(self.run_tool("-.bmp", stdin=other), (0, b"", b""))
        self.assertEqual(self.folder()["-.spr"], bitmaps.sprite_bytes(rows))
        self.put("-.bmp.png", bitmaps.bmp_bytes(rows))
        self.assertEqual(self.run_tool("-.bmp.png", stdin=other),
                         (0, b"", b""))
        self.assertEqual(self.folder()["-.bmp.spr"],
                         bitmaps.sprite_bytes(rows))

    def test_converters_run_from_path_never_from_the_working_folder(self):
        for program in CONVERTER_NAMES:
            plant_converter(self.dir, program)
        # A PNG that the library has no reader for goes to a converter; the
        # shell's own lookups must not find the working folder either.
        if not WINDOWS:
            plant_converter(self.dir, "which")
        self.put("junk.bmp.png", PNG_SIGNATURE + b"not a picture at all\n")
        mark = self.path(MARK)
        if WINDOWS:
            mark = "Z:" + mark.replace("/", "\\")
        status, out, _ = self.run_tool(
            "junk.bmp.png", env={"PATH": ":.:" + self.bin + "::",
                                 "QUORVEL_TEST_MARK": mark})
        self.assertEqual((status, out), (2, b""))
        self.assertFalse(os.path.exists(self.path(MARK)))
        # The same converter on PATH is run.
        plant_converter(self.bin, CONVERTER_NAMES[0])
        self.run_tool("junk.bmp.png",
                      env={"WINEPATH": "Z:" + self.bin.replace("/", "\\"),
                           "QUORVEL_TEST_MARK": mark})
        self.assertTrue(os.path.exists(self.path(MARK)))


class WhatTheLibraryIsHanded(ToolTest):
    def test_a_bitmap_whose_pixels_spell_dicm_is_read_as_a_bitmap(self):
        # The library's loader takes "DICM" at byte 128 for a DICOM file,
        # whatever the name, and hands it to outside programs.
        rows = [[((x * 37) % 256, (y * 91) % 256, 7) for x in range(16)]
                for y in range(4)]
        content = bytearray(bitmaps.bmp_bytes(rows))
        content[128:132] = b"DICM"
        content = bytes(content)
        for program in CONVERTER_NAMES + (("medcon.exe",) if WINDOWS
                                          else ("medcon",)):
            plant_converter(self.bin, program)
        mark = self.path(MARK)
        if WINDOWS:
            mark = "Z:" + mark.replace("/", "\\")
        # Under a bitmap's name, and under a name whose reader then fails.
        for name, sprite in (("dicm.bmp", "dicm.spr"),
                             ("dicm.bmp.ppm", "dicm.bmp.spr")):
            with self.subTest(name):
                self.put(name, content)
                self.assertEqual(self.run_tool(
                    name, env={"QUORVEL_TEST_MARK": mark}), (0, b"", b""))
                self.assertFalse(os.path.exists(self.path(MARK)))
                self.assert_sprite(self.folder().get(sprite),
                                   bmp_reference.decode(content), name)


class OutputThroughLinks(ToolTest):
    @unittest.skipIf(WINDOWS, "POSIX links")
    def test_a_link_at_the_sprites_name_decides_by_where_it_leads(self):
        rows = [[WHITE, (0, 0, 0x80)]]
        self.put("pic.bmp", bitmaps.bmp_bytes(rows))
        self.put("other.png", b"the user's own picture")
        # To the bitmap itself, or to a picture: nothing is replaced.
        for target in ("pic.bmp", "other.png"):
            with self.subTest(target):
                os.symlink(target, self.path("pic.spr"))
                before = self.folder()
                self.assertEqual(self.run_tool("pic.bmp"),
                                 (1, b"", NOT_OPENED))
                self.assertEqual(self.folder(), before)
                os.remove(self.path("pic.spr"))
        # To a sprite: that sprite is replaced, the link stays.
        self.put("real.spr", b"an older sprite")
        os.symlink("real.spr", self.path("pic.spr"))
        self.assertEqual(self.run_tool("pic.bmp"), (0, b"", b""))
        self.assertTrue(os.path.islink(self.path("pic.spr")))
        self.assert_sprite(self.folder()["real.spr"], rows, "real.spr")


def not_converted(name):
    return error_line(name.encode() +
                      b" is a kind of image that is not converted.")


def not_an_image(name):
    return error_line(name.encode() + b" is not an image that can be converted: save it as a bitmap, PNG, JPEG, GIF, TIFF or PNM file.")


def claims_too_much(name, width, height):
    return error_line(b"%s is a damaged image: its header claims %d x %d pixels, more than the file holds." %
                      (name.encode(), width, height))


class LibraryRoads(ToolTest):
    """Every reader a name can lead the library to: refused, checked, or
    left to the library because it reads safely."""

    def test_readers_that_trust_their_headers_are_refused(self):
        cases = [
            # The library's own list format crashed it or hung.
            ("l.bmp.cimg", LIST_FORMAT, not_converted),
            ("l.bmp.CIMGZ", LIST_FORMAT, not_converted),
            # ... and is its last try for any name.
            ("l.bmp.png", LIST_FORMAT, not_an_image),
            ("l.bmp.xyz", LIST_FORMAT, not_an_image),
            ("i.bmp.inr", INRIMAGE, not_converted),
            ("i.bmp.pnm", INRIMAGE, not_an_image),
            ("i.bmp.tif", INRIMAGE, not_an_image),
            ("p.bmp.pan", PANDORE, not_converted),
            ("p.bmp.gif", PANDORE, not_an_image),
            ("f.bmp.pfm", PFM, not_converted),
            ("f.bmp.pnm", PFM, not_an_image),
            ("d.bmp.dlm", b"1,2,3\n4,5,6\n", not_converted),
            ("d.bmp.csv", b"1,2,3\n", not_converted),
            ("a.bmp.asc", b"65535 65535 1 3\n1 2 3\n", not_converted),
            ("t.bmp.txt", b"65535 65535\n", not_converted),
            ("v.bmp.mp4", b"\0\0\0\x18ftypmp42" + bytes(8), not_converted),
            ("r.bmp.dng", b"II*\0" + bytes(12), not_converted),
            ("h.bmp.hdr", bytes(348), not_converted),
            ("e.bmp.png", b"", not_an_image),
            ("c.bmp.xyz", b"II*\0\x10\0\0\0CR\x02\0" + bytes(8),
             not_an_image),
            ("e.bmp.pnm", b"P8\n2 2\n" + bytes(16), not_converted),
        ]
        for name, content, line in cases:
            self.assert_refused(name, content, line(name))
        os.mkdir(self.path("x.bmp"))
        self.assert_refused("x.bmp/list", LIST_FORMAT,
                            not_converted("x.bmp/list"))

    def test_pnm_headers_that_claim_more_than_the_file_holds(self):
        for name in ("n.bmp.pnm", "n.bmp.ppm", "n.bmp.png", "n.bmp.xyz"):
            self.assert_refused(name, PNM_CLAIM,
                                claims_too_much(name, 65535, 65535))
        self.assert_refused("w.bmp.pgm", PNM_WRAPPING,
                            claims_too_much("w.bmp.pgm", 65536, 65536))
        # The header on one line, as the format allows.
        self.assert_refused("o.bmp.ppm", b"P6 65535 65535 255\n" + bytes(12),
                            claims_too_much("o.bmp.ppm", 65535, 65535))

    def test_pnm_converts(self):
        rows = random_rows(5, 3, 11)
        self.assert_converts("c.bmp.ppm", ppm_bytes(rows), rows, "c.bmp.spr")
        text_rows = [[(0, 0, 0), (255, 0, 128)], [(9, 9, 9), WHITE]]
        self.assert_converts(
            "t.bmp.pnm", b"P3\n2 2\n255\n0 0 0 255 0 128\n9 9 9 255 255 255\n",
            text_rows, "t.bmp.spr")
        self.assert_converts("b.bmp.pbm", b"P1\n3 1\n1 0 1\n",
                             [[BLACK, WHITE, BLACK]], "b.bmp.spr")

    @unittest.skipIf(WINDOWS or real_imagemagick() is None, "no ImageMagick")
    def test_png_converts_through_imagemagick(self):
        rows = random_rows(6, 4, 12)
        self.put("p.bmp.png", png_bytes(rows))
        folder = os.path.dirname(real_imagemagick())
        self.assertEqual(self.run_tool("p.bmp.png", env={"PATH": folder}),
                         (0, b"", b""))
        self.assert_sprite(self.folder()["p.bmp.spr"], rows, "p.bmp.png")

    def assert_refused(self, name, content, line):
        self.put(name, content)
        before = self.folder()
        self.assertEqual(self.run_tool(name, timeout=20,
                                       preexec=address_space_limit(2 << 30)),
                         (2, b"", line), name)
        self.assertEqual(self.folder(), before, name)


class Gzipped(ToolTest):
    """A .gz is decompressed into the run's private folder, then checked and
    read as a file of its inner name. The sprite's name is the argument's
    with its last four characters replaced, as for every name."""

    def test_gzipped_images_convert(self):
        rows = random_rows(7, 5, 21)
        self.assert_converts("g.bmp.gz", gzip.compress(bitmaps.bmp_bytes(rows)),
                             rows, "g.bm.spr")
        self.clear()
        # A kind the tool reads itself, and a PNM.
        index_rows = [[1, 0, 1, 1, 0]] * 3
        table = [(200, 10, 10), (10, 10, 200)]
        content = bitmaps.bmp_bytes([[table[i] for i in r] for r in index_rows],
                                    8, table=table, compression=1,
                                    pixel_data=bitmaps.rle_bytes(index_rows))
        self.assert_converts("r.bmp.GZ", gzip.compress(content),
                             bmp_reference.decode(content), "r.bm.spr")
        self.clear()
        self.assert_converts("c.bmp.ppm.gz", gzip.compress(ppm_bytes(rows)),
                             rows, "c.bmp.pp.spr")

    def test_what_is_inside_is_checked_under_the_outer_name(self):
        damaged = bitmaps.patched(bitmaps.bmp_bytes([[WHITE]]), header_size=41)
        truncated = gzip.compress(bitmaps.bmp_bytes(random_rows(30, 30, 2)))
        cases = [
            ("d.bmp.gz", gzip.compress(damaged), error_line(
                b"d.bmp.gz is a damaged bitmap: its header size of 41 bytes is not a bitmap's.")),
            ("l.bmp.cimg.gz", gzip.compress(LIST_FORMAT),
             not_converted("l.bmp.cimg.gz")),
            ("n.bmp.pnm.gz", gzip.compress(PNM_CLAIM),
             claims_too_much("n.bmp.pnm.gz", 65535, 65535)),
            ("twice.bmp.gz.gz", gzip.compress(gzip.compress(LIST_FORMAT)),
             not_converted("twice.bmp.gz.gz")),
            ("plain.bmp.gz", bitmaps.bmp_bytes([[WHITE]]), error_line(
                b"plain.bmp.gz is not compressed with gzip.")),
            ("cut.bmp.gz", truncated[:len(truncated) // 2], error_line(
                b"cut.bmp.gz is a damaged gzip file: it ends before its compressed data does.")),
            ("bad.bmp.gz", truncated[:20] + bytes(len(truncated) - 20),
             error_line(b"bad.bmp.gz is a damaged gzip file: its compressed data is corrupt.")),
        ]
        for name, content, line in cases:
            with self.subTest(name):
                self.put(name, content)
                before = self.folder()
                self.assertEqual(
                    self.run_tool(name, timeout=20,
                                  preexec=address_space_limit(2 << 30)),
                    (2, b"", line))
                self.assertEqual(self.folder(), before)

    @unittest.skipUnless(can_make_read_only_folders(),
                         "small file systems need root and mount namespaces")
    def test_a_disk_with_little_room(self):
        # The temporary folder on a file system of 4 MiB: a small picture
        # decompresses; 10 MB of one is stopped before the disk fills.
        small = bitmaps.bmp_bytes([[WHITE] * 16] * 16)
        self.put("s.bmp.gz", gzip.compress(small))
        self.put("big.bmp.gz", gzip.compress(
            bitmaps.bmp_bytes([[WHITE] * 1000] * 3300)))
        environment = self.environment()
        for name, status, line in (
                ("s.bmp.gz", 0, b""),
                ("big.bmp.gz", 2, rb"^Quorvel.exe ERROR: There is not enough disk space in %s to decompress big.bmp.gz: it needs more than \d MiB.\n$" % re.escape(self.tmp.encode()))):
            with self.subTest(name):
                before = self.folder()
                done = subprocess.run(
                    ["unshare", "-m", "sh", "-c", SMALL_DISK_RUN, "sh",
                     self.tmp, "4m", os.path.abspath(TOOL), name,
                     environment["PATH"]],
                    cwd=self.dir, env=dict(environment, PATH=os.environ["PATH"]),
                    capture_output=True, timeout=60)
                self.assertEqual((done.returncode, done.stdout), (status, b""),
                                 done.stderr)
                if status == 0:
                    self.assertEqual(done.stderr, b"")
                    with open(self.path("s.bm.spr"), "rb") as f:
                        self.assertEqual(
                            f.read(), bitmaps.sprite_bytes([[WHITE] * 16] * 16))
                else:
                    self.assertRegex(done.stderr, line)
                    self.assertEqual(self.folder(), before)

    @POSIX_ONLY
    def test_decompressing_onto_a_full_disk(self):
        # A file size limit stands in for the disk: the decompressed bitmap
        # (1.2 MB) does not fit, and what was written of it goes.
        self.put("full.bmp.gz", gzip.compress(
            bitmaps.bmp_bytes([[WHITE] * 1000] * 400)))
        before = self.folder()
        self.assertEqual(
            self.run_tool("full.bmp.gz",
                          preexec=file_size_limit(64 << 10, True)),
            (2, b"", error_line(b"full.bmp.gz cannot be decompressed: the temporary folder's disk is full.")))
        self.assertEqual(self.folder(), before)

    def test_parallel_runs_keep_to_their_own_files(self):
        cases = []
        for i in range(8):
            rows = random_rows(9, 4, 100 + i)
            name = "p%d.bmp.gz" % i
            self.put(name, gzip.compress(bitmaps.bmp_bytes(rows)))
            cases.append((name, rows))
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            results = list(pool.map(
                lambda c: self.run_tool(c[0], alone=False), cases))
        self.assert_nothing_left_in_tmp()
        for (name, rows), result in zip(cases, results):
            self.assertEqual(result, (0, b"", b""), name)
            self.assert_sprite(self.folder()[name[:-4] + ".spr"], rows, name)

    @POSIX_ONLY
    def test_links_planted_in_the_temporary_folder_are_not_followed(self):
        # The library's temporary names come from a fixed seed: the same on
        # every run and every machine.
        for stem in ("J8jyCM2S", "J8jyCM2S.bmp", "J8jyCM2S.pnm",
                     "J8jyCM2S.png"):
            os.symlink(self.path("planted-" + stem),
                       os.path.join(self.tmp, stem))
            self.planted_in_tmp.add(stem)
        rows = random_rows(3, 3, 4)
        self.assert_converts("g.bmp.gz", gzip.compress(bitmaps.bmp_bytes(rows)),
                             rows, "g.bm.spr")
        self.assertFalse([n for n in os.listdir(self.dir)
                          if n.startswith("planted-")])


@unittest.skipUnless(WINDOWS, "a console window of its own is Windows'")
class ConsoleOfItsOwn(ToolTest):
    def test_a_program_not_started_by_explorer_never_waits(self):
        """On a terminal of its own, Wine gives the program a console that
        is its alone, as a scheduled task or a launcher does on Windows;
        its parent is not Explorer, so nobody is there to press a key and
        it ends as soon as it has said what went wrong."""
        import pty
        import select
        leader, follower = pty.openpty()
        started = time.monotonic()
        child = subprocess.Popen(EMULATOR + [TOOL, "nothere.bmp"],
                                 cwd=self.dir, env=self.environment(),
                                 stdin=follower, stdout=follower,
                                 stderr=follower)
        os.close(follower)
        shown = b""
        try:
            while child.poll() is None and time.monotonic() - started < 60:
                if select.select([leader], [], [], 0.2)[0]:
                    try:
                        shown += os.read(leader, 4096)
                    except OSError:
                        break
        finally:
            if child.poll() is None:
                child.kill()
            status = child.wait()
            os.close(leader)
        self.assertLess(time.monotonic() - started, 60, shown[-200:])
        self.assertEqual(status, 2)
        self.assertNotIn(b"Press a key", shown)


@POSIX_ONLY
class Interrupts(ToolTest):
    """Ctrl-C or SIGTERM leave nothing of the run behind, and an earlier
    sprite as it was."""

    def interrupt_when(self, name, ready, signal_number):
        process = subprocess.Popen([TOOL, name], cwd=self.dir,
                                   env=self.environment(),
                                   stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while not ready() and process.poll() is None and \
                time.monotonic() < deadline:
            time.sleep(0.0005)
        caught = process.poll() is None
        process.send_signal(signal_number)
        status = process.wait(timeout=60)
        return caught, status

    def test_interrupted_while_writing_the_sprite(self):
        self.put("big.bmp", bitmaps.blank_bmp_bytes(6000, 6000))
        self.put("big.spr", b"old sprite")
        before = self.folder()

        def writing():
            return any(n.startswith(".quorvel-") for n in os.listdir(self.dir))
        for signal_number in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal_number):
                caught, status = self.interrupt_when("big.bmp", writing,
                                                     signal_number)
                self.assertTrue(caught, "the write ended before the signal")
                self.assertEqual(status, -signal_number)
                self.assertEqual(self.folder(), before)
                self.assert_nothing_left_in_tmp()

    def test_interrupted_while_decompressing(self):
        self.put("big.bmp.gz", gzip.compress(
            bitmaps.blank_bmp_bytes(6000, 6000), 1))
        before = self.folder()

        def decompressing():
            return any(os.listdir(os.path.join(self.tmp, n))
                       for n in os.listdir(self.tmp))
        caught, status = self.interrupt_when("big.bmp.gz", decompressing,
                                             signal.SIGINT)
        self.assertTrue(caught, "the run ended before the signal")
        self.assertEqual(status, -signal.SIGINT)
        self.assertEqual(self.folder(), before)
        self.assert_nothing_left_in_tmp()


# Python's Pillow, as a second opinion: in this interpreter or the system's.
_PILLOW_DECODE = r"""
import json, sys
from PIL import Image
out = {}
for path in sys.argv[1:]:
    try:
        with Image.open(path) as image:
            image = image.convert("RGB")
            width, height = image.size
            pixels = [list(p) for p in image.getdata()]
        out[path] = [pixels[y * width:(y + 1) * width] for y in range(height)]
    except Exception:
        out[path] = None
print(json.dumps(out))
"""


def as_rows(decoded):
    return None if decoded is None else [[tuple(p) for p in row]
                                         for row in decoded]


@in_quarters
class OwnReader(ToolTest):
    """The kinds the library reads wrongly or not at all, read by the tool:
    each sprite checked against the tests' own decoder."""

    def every_kind_converts_as_the_reference_decodes_it(self, quarter):
        for name, rows, content, _ in \
                bitmap_cases.tool_variants()[quarter::QUARTERS]:
            with self.subTest(name):
                decoded = bmp_reference.decode(content)
                if rows is not None:  # the reference against the writer
                    self.assertEqual(decoded, rows)
                self.assert_converts(name, content, decoded,
                                     name[:-4] + ".spr")
                self.clear()

    @unittest.skipIf(UNLIMITED, "the address space cannot be limited")
    def test_pixels_the_file_cannot_justify(self):
        # Eight bytes of runs that claim 65535 x 65535 pixels: refused
        # before the memory is touched, whatever the machine has.
        content = bitmaps.bmp_bytes([[(9, 9, 9)]], 8, compression=1,
                                    pixel_data=bytes((0, 2, 255, 255, 0, 1)))
        content = bitmaps.patched(content, width=65535, height=65535)
        self.put("huge.bmp", content)
        before = self.folder()
        limit = 1 << 30
        self.assertEqual(self.run_tool("huge.bmp", timeout=20, preexec=lambda:
                                       resource.setrlimit(resource.RLIMIT_AS,
                                                          (limit, limit))),
                         (2, b"", NO_MEMORY))
        self.assertEqual(self.folder(), before)

    @unittest.skipIf(machine_memory() >= 26 << 30,
                     "this machine has the memory for 65535 x 65535 pixels")
    def test_pixels_the_machine_cannot_hold(self):
        content = bitmaps.bmp_bytes([[(9, 9, 9)]], 4, compression=2,
                                    pixel_data=bytes((0, 1)))
        self.put("huge.bmp", bitmaps.patched(content, width=65535,
                                             height=65535))
        before = self.folder()
        self.assertEqual(self.run_tool("huge.bmp", timeout=20),
                         (2, b"", NO_MEMORY))
        self.assertEqual(self.folder(), before)


@in_quarters
class NetpbmReader(ToolTest):
    """PBM, PGM, PPM and PAM, read by the tool: each sprite checked against
    the tests' own decoder."""

    def every_kind_converts_as_the_reference_decodes_it(self, quarter):
        for name, rows, content in pnm_cases.variants()[quarter::QUARTERS]:
            with self.subTest(name):
                decoded = pnm_reference.decode(content)
                self.assertEqual(decoded, rows)  # the reference and writer
                self.assert_converts(name, content, decoded,
                                     name[:-4] + ".spr")
                self.clear()

    @unittest.skipIf(WINDOWS or SANITIZED or (not shutil.which("pamtopnm")
                                              and not real_imagemagick()),
                     "no second opinion here, or it ran in the native build")
    def test_outside_decoders_decode_as_the_reference_does(self):
        """netpbm (its own rules) and ImageMagick, on the cases they read as
        the reference does (pnm_cases says where they differ)."""
        cases = [case for case in pnm_cases.variants()
                 if "_tabs." not in case[0]]

        def decoded(case):
            """What netpbm and ImageMagick make of the case, None where
            either is not asked."""
            name, _, content = case
            by_netpbm = by_imagemagick = None
            if shutil.which("pamtopnm"):
                by_netpbm = pnm_reference.decode(subprocess.run(
                    "pamtopnm | pamdepth 255", shell=True, input=content,
                    capture_output=True, check=True).stdout)
            maxval = re.search(rb"_m(\d+)_", name.encode())
            if real_imagemagick() and (
                    maxval is None or
                    int(maxval.group(1)) in pnm_cases.IMAGEMAGICK_AGREES):
                kind = name.rsplit(".", 1)[1].upper()
                by_imagemagick = subprocess.run(
                    [real_imagemagick(), kind + ":-", "-depth", "8", "rgb:-"],
                    input=content, capture_output=True, check=True).stdout
            return by_netpbm, by_imagemagick
        # The decoders are started side by side: there are many cases.
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
            found = list(pool.map(decoded, cases))
        for (name, rows, _), (by_netpbm, by_imagemagick) in zip(cases, found):
            flat = bytes(c for row in rows for rgb in row for c in rgb)
            with self.subTest(name):
                if by_netpbm is not None:
                    self.assertEqual(by_netpbm, rows)
                if by_imagemagick is not None:
                    self.assertEqual(by_imagemagick, flat)

    def test_damaged_files_are_refused_with_their_line(self):
        for name, content, what in pnm_cases.refusals():
            with self.subTest(name):
                self.put(name, content)
                before = self.folder()
                self.assertEqual(
                    self.run_tool(name),
                    (2, b"", error_line(("%s is a damaged image: %s." %
                                         (name, what)).encode())))
                self.assertEqual(self.folder(), before)
                self.clear()

    def test_gzipped(self):
        for name, rows, content in pnm_cases.variants():
            if "_5x2_m65535_" in name or "_5x2_m1000_" in name:
                with self.subTest(name):
                    self.assert_converts(name + ".gz", gzip.compress(content),
                                         rows, name[:-1] + ".spr")
                    self.clear()

    def test_a_file_of_several_images_gives_the_first(self):
        first = b"P6\n2 1\n255\n" + bytes((255, 0, 0, 0, 0, 255))
        second = b"P5\n1 1\n255\n\x80"
        self.assert_converts("two.bmp.ppm", first + second,
                             [[(255, 0, 0), (0, 0, 255)]], "two.bmp.spr")
        plain = b"P2 2 1 15 15 0\nP2 1 1 15 7\n"
        self.assert_converts("two.bmp.pgm", plain,
                             [[WHITE, BLACK]], "two.bmp.spr")

    def test_too_large_for_a_sprite(self):
        self.put("wide.bmp.pbm", b"P4\n65536 1\n" + bytes(8192))
        self.assertEqual(self.run_tool("wide.bmp.pbm"), (1, b"", TOO_LARGE))


@unittest.skipIf(WINDOWS or real_imagemagick() is None, "no ImageMagick")
class ThroughTheConverter(ToolTest):
    """PNG, JPEG, GIF and TIFF, turned into a 16-bit PPM by ImageMagick, run
    by the tool, and read by its netpbm reader with its scaling rule."""

    def run_with_imagemagick(self, name):
        return self.run_tool(name, env={
            "PATH": os.path.dirname(real_imagemagick())})

    def assert_converts_with_imagemagick(self, name, content, rows):
        self.put(name, content)
        before = self.folder()
        self.assertEqual(self.run_with_imagemagick(name), (0, b"", b""), name)
        after = self.folder()
        output = name[:-4] + ".spr"
        self.assert_sprite(after.get(output), rows, name)
        before[output] = after[output]
        self.assertEqual(after, before, name)
        self.clear()

    def test_png_of_every_colour_type_and_depth(self):
        rng = random.Random(5)
        width, height = 5, 3
        palette = [tuple(rng.randrange(256) for _ in range(3))
                   for _ in range(7)]
        for bit_depth in (8, 16):
            top = (1 << bit_depth) - 1
            for colour_type, channels in ((0, 1), (2, 3), (4, 2), (6, 4),
                                          (3, 1)):
                if colour_type == 3 and bit_depth == 16:
                    continue
                with self.subTest(bit_depth=bit_depth, colour_type=colour_type):
                    limit = len(palette) - 1 if colour_type == 3 else top
                    samples = [rng.randint(0, limit)
                               for _ in range(width * height * channels)]
                    if colour_type == 3:
                        rows = [[palette[samples[y * width + x]]
                                 for x in range(width)] for y in range(height)]
                    else:
                        rows = pnm_cases.expected_rows(
                            width, height, channels, top, samples,
                            channels >= 3, False)
                    self.assert_converts_with_imagemagick(
                        "c%d_%d.bmp.png" % (colour_type, bit_depth),
                        png_samples(width, height, bit_depth, colour_type,
                                    samples, palette if colour_type == 3
                                    else None), rows)

    def written_by_imagemagick(self, sources, name, *options):
        """The file ImageMagick writes from the tests' own PPMs."""
        paths = []
        for i, content in enumerate(sources):
            paths.append(self.path("source%d.ppm" % i))
            with open(paths[-1], "wb") as f:
                f.write(content)
        subprocess.run([real_imagemagick(), *paths, *options,
                        self.path(name)], check=True, timeout=60)
        with open(self.path(name), "rb") as f:
            content = f.read()
        self.clear()
        return content

    def test_tiff_gif_and_names_the_converter_would_misread(self):
        rng = random.Random(6)
        samples = [rng.randrange(65536) for _ in range(4 * 3 * 3)]
        deep = pnm_cases.classic(6, 4, 3, 65535, samples, [b"\n"] * 3)
        tiff16 = self.written_by_imagemagick([deep], "x.tif", "-depth", "16")
        self.assert_converts_with_imagemagick(
            "deep.bmp.tif", tiff16, pnm_reference.decode(deep))
        for colours in (4, 16):
            table = [tuple(rng.randrange(256) for _ in range(3))
                     for _ in range(colours)]
            rows = [[rng.choice(table) for _ in range(6)] for _ in range(3)]
            tiff = self.written_by_imagemagick(
                [ppm_bytes(rows)], "x.tif", "-type", "Palette")
            self.assert_converts_with_imagemagick(
                "palette%d.bmp.tif" % colours, tiff, rows)
        first = random_rows(4, 2, 7)
        second = random_rows(4, 2, 8)
        gif = self.written_by_imagemagick([ppm_bytes(first),
                                           ppm_bytes(second)], "x.gif")
        self.assert_converts_with_imagemagick("anim.bmp.gif", gif, first)
        rows = random_rows(3, 2, 9)
        for name in ("@list.bmp.png", "|echo.bmp.png", "png:x.bmp.png",
                     "x[1].bmp.png", "-x.bmp.png"):
            self.assert_converts_with_imagemagick(name, png_bytes(rows), rows)
        self.assert_converts_with_imagemagick(
            "z.bmp.png.gz", gzip.compress(png_bytes(rows)), rows)

    def test_what_imagemagick_cannot_read(self):
        self.put("junk.bmp.png", PNG_SIGNATURE + b"not a picture at all\n")
        before = self.folder()
        self.assertEqual(self.run_with_imagemagick("junk.bmp.png"),
                         (2, b"", error_line(b"junk.bmp.png cannot be read: ImageMagick could not convert it.")))
        self.assertEqual(self.folder(), before)


class StandInConverter(ToolTest):
    """A program on PATH that answers to ImageMagick's name and writes its
    output, but not the 16-bit raw PPM it was asked for."""

    @POSIX_ONLY
    def test_a_converter_that_writes_no_picture(self):
        for name, written in (("plain.bmp.png", b"P3\n1 1\n255\n0 0 0\n"),
                              ("bitmap.bmp.png",
                               bitmaps.bmp_bytes([[WHITE]]))):
            with self.subTest(name):
                with open(self.path("written"), "wb") as f:
                    f.write(written)
                with open(os.path.join(self.bin, "convert"), "w") as f:
                    f.write('#!/bin/sh\nfor last; do :; done\n'
                            'exec /bin/cp "%s" "${last#PPM:}"\n'
                            % self.path("written"))
                os.chmod(os.path.join(self.bin, "convert"), 0o755)
                self.put(name, png_bytes([[WHITE]]))
                before = self.folder()
                self.assertEqual(self.run_tool(name), (2, b"", error_line(
                    name.encode() + b" cannot be read: ImageMagick wrote no picture.")))
                self.assertEqual(self.folder(), before)
                self.clear()


class OutsideDecoders(ToolTest):
    """Pillow and ImageMagick, where installed, must decode the tool's kinds
    as the reference does, on the kinds they are known to agree on."""

    def decoded_by_pillow(self, names):
        python = pillow_python()
        if python is None:
            self.skipTest("no Pillow")
        done = subprocess.run([python, "-c", _PILLOW_DECODE] +
                              [self.path(n) for n in names],
                              capture_output=True, check=True, timeout=600)
        found = json.loads(done.stdout)
        return {n: as_rows(found[self.path(n)]) for n in names}

    def decoded_by_imagemagick(self, name, width):
        done = subprocess.run([real_imagemagick(), self.path(name),
                               "-depth", "8", "rgb:-"], capture_output=True,
                              timeout=60)
        if done.returncode != 0:
            return None
        data = done.stdout
        return [[tuple(data[3 * (y * width + x):3 * (y * width + x) + 3])
                 for x in range(width)] for y in range(len(data) // 3 //
                                                       width)]

    @unittest.skipIf(WINDOWS or SANITIZED, "the tool is not involved")
    def test_pillow(self):
        cases = [c for c in bitmap_cases.tool_variants() if "pillow" in c[3]]
        for name, _, content, _ in cases:
            self.put(name, content)
        decoded = self.decoded_by_pillow([c[0] for c in cases])
        for name, _, content, _ in cases:
            with self.subTest(name):
                self.assertEqual(decoded[name], bmp_reference.decode(content))

    @unittest.skipIf(WINDOWS or SANITIZED or real_imagemagick() is None,
                     "no ImageMagick, or the tool is not involved")
    def test_imagemagick(self):
        cases = [(name, bmp_reference.decode(content))
                 for name, _, content, agree in bitmap_cases.tool_variants()
                 if "magick" in agree]
        for name, _, content, agree in bitmap_cases.tool_variants():
            if "magick" in agree:
                self.put(name, content)
        # A converter run per file, two at a time.
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            found = list(pool.map(
                lambda case: self.decoded_by_imagemagick(case[0],
                                                         len(case[1][0])),
                cases))
        for (name, decoded), by_imagemagick in zip(cases, found):
            with self.subTest(name):
                self.assertEqual(by_imagemagick, decoded)

    @unittest.skipIf(WINDOWS or real_imagemagick() is None, "no ImageMagick")
    def test_files_imagemagick_writes(self):
        # Its run-length data goes on into each row's padding; 4- and 8-bit
        # tables hold the colours used.
        for width in bitmap_cases.WIDTHS:
            for colours, options in ((7, []), (40, []),
                                     (40, ["-compress", "RLE"])):
                name = "im%d_%d%s.bmp" % (width, colours, "r" * len(options))
                subprocess.run([real_imagemagick(), "-size", "%dx4" % width,
                                "xc:", "+noise", "Random", "-colors",
                                str(colours), "-type", "Palette"] + options +
                               ["BMP3:" + self.path(name)], check=True,
                               timeout=60)
                with self.subTest(name):
                    content = self.folder()[name]
                    decoded = bmp_reference.decode(content)
                    if width > 1:  # it misreads its own runs at width 1
                        self.assertEqual(
                            self.decoded_by_imagemagick(name, width), decoded)
                    os.remove(self.path(name))
                    self.assert_converts(name, content, decoded,
                                         name[:-4] + ".spr")
                    os.remove(self.path(name[:-4] + ".spr"))


if __name__ == "__main__":
    tool_under_test.main()
