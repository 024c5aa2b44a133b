#!/usr/bin/env python3
"""The installed package's programs, run as a user runs them: the example
bitmap converts to the reference sprite, quorvel-view draws it, and the
manual pages (compressed), README, copyright and changelog are where the
package put them, a program and a page for each of the build's programs.
Usage: package_test.py PREFIX (/usr) PROGRAMS_TXT (the build's list)"""

import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bitmaps  # noqa: E402
import bmp_reference  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main(prefix, programs):
    # Every page and picture the README links to, beside it.
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        linked = [target for target in re.findall(r"\]\(([^)]+)\)", f.read())
                  if "://" not in target]
    for target in linked:
        if not os.path.isfile(os.path.join(prefix, "share/doc/quorvel",
                                           target)):
            print("the README links to %s, which the package left out"
                  % target)
            return 1
    for path in ["bin/" + program for program in programs] + [
            "share/doc/quorvel/README.md", "share/doc/quorvel/copyright",
            "share/doc/quorvel/changelog.gz"]:
        if not os.path.isfile(os.path.join(prefix, path)):
            print("the package left out %s" % path)
            return 1
    # The manual pages go compressed, and must still be the pages themselves.
    for page in [program + ".1" for program in programs]:
        installed = os.path.join(prefix, "share", "man", "man1", page + ".gz")
        if not os.path.isfile(installed):
            print("the package left out %s" % installed)
            return 1
        with open(installed, "rb") as f, \
                open(os.path.join(ROOT, "doc", page), "rb") as source:
            if gzip.decompress(f.read()) != source.read():
                print("%s is not doc/%s compressed" % (installed, page))
                return 1
    with tempfile.TemporaryDirectory() as folder:
        bitmap = os.path.join(folder, "mushroom.bmp")
        shutil.copy(os.path.join(ROOT, "examples", "mushroom.bmp"), bitmap)
        subprocess.run([os.path.join(prefix, "bin", "quorvel"), bitmap],
                       check=True)
        with open(bitmap, "rb") as f:
            expected = bitmaps.sprite_bytes(bmp_reference.decode(f.read()))
        with open(os.path.join(folder, "mushroom.spr"), "rb") as f:
            if f.read() != expected:
                print("the installed quorvel wrote a wrong sprite")
                return 1
        shown = subprocess.run([os.path.join(prefix, "bin", "quorvel-view"),
                                os.path.join(folder, "mushroom.spr")],
                               check=True, capture_output=True).stdout
        if shown.count(b"\n") != 32:
            print("the installed quorvel-view drew %d rows, not 32" %
                  shown.count(b"\n"))
            return 1
        # The fitted bitmap converts into the sprite fitted from the cells
        # a bitmap can give.
        fit = os.path.join(prefix, "bin", "quorvel-fit")
        for output in ("fit.spr", "fit-edit.bmp"):
            subprocess.run([fit, bitmap, os.path.join(folder, output),
                            "--width", "16", "--bitmap-cells"], check=True)
        subprocess.run([os.path.join(prefix, "bin", "quorvel"),
                        os.path.join(folder, "fit-edit.bmp")], check=True)
        with open(os.path.join(folder, "fit.spr"), "rb") as a, \
                open(os.path.join(folder, "fit-edit.spr"), "rb") as b:
            if a.read() != b.read() or a.tell() != 4 + 4 * 16 * 8:
                print("the installed quorvel-fit's bitmap does not convert into its sprite")
                return 1
        # A photo as a PNG, with no ImageMagick to be found: 240 x 160
        # pixels, so 76 columns (rows = round(76 / 3) = 25, 77 would give
        # 26).
        photo = os.path.join(folder, "photo.spr")
        subprocess.run([fit, os.path.join(ROOT, "examples", "chelsea.png"),
                        photo], check=True, env=dict(os.environ, PATH=""))
        with open(photo, "rb") as f:
            if f.read(4) != bytes((76, 0, 25, 0)):
                print("the installed quorvel-fit's sprite of a PNG is not 76 x 25")
                return 1
    print("the installed package converts and draws the example")
    return 0


if __name__ == "__main__":
    with open(sys.argv[2], encoding="utf-8") as listed:
        sys.exit(main(sys.argv[1], listed.read().split()))
