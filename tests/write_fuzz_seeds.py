#!/usr/bin/env python3
"""Writes the fuzzer's seeds for one road (the extension its input is named
with): the test bitmaps and small files of every other kind a name can lead
to, gzipped for the gz road; for the spr road (the viewer's) sprites as
well; for the fit-png, fit-jpg and fit-gif roads (quorvel-fit's decoders)
pictures of every kind tests/picture_kinds.py writes, whole and cut short.
Usage: write_fuzz_seeds.py FOLDER EXTENSION"""

import gzip
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import images  # noqa: E402
from pillow_python import pillow_python  # noqa: E402
import pnm_cases  # noqa: E402
import write_corpus  # noqa: E402

ROWS = [[(255, 255, 255), (0, 0, 0x80), (9, 200, 30)],
        [(0, 0, 0), (128, 64, 255), (255, 0, 0)]]

OTHER_KINDS = {
    "p6.ppm": images.ppm_bytes(ROWS),
    "p5.pgm": b"P5\n3 2\n255\n" + bytes(range(6)),
    "p4.pbm": b"P4\n9 2\n\xa5\x80\x5a\x00",
    "p3.ppm": b"P3\n1 1\n255\n1 2 3\n",
    "p1.pbm": b"P1\n3 1\n1 0 1\n",
    "rgb.png": images.png_bytes(ROWS),
    "list.cimg": images.LIST_FORMAT,
    "inr.inr": images.INRIMAGE,
    "pandore.pan": images.PANDORE,
    "float.pfm": images.PFM,
    "claim.ppm": images.PNM_CLAIM,
    "table.dlm": b"1,2,3\n4,5,6\n",
    "table.asc": b"3 2 1 1\n1 2 3 4 5 6\n",
}


# A netpbm file of every kind, maxval and header layout, at 3 x 2 pixels.
NETPBM = {name: content for name, _, content in pnm_cases.variants()
          if "_3x2_" in name}


def _sprite(width, height, cells):
    return struct.pack("<HH", width, height) + b"".join(
        bytes((glyph, 0x25, attribute, 0)) for glyph, attribute in cells)


GLYPHS = [0x91, 0x92, 0x93, 0x88]
# Every cell once, one that no colour gives, one row, and no cells.
SPRITES = {
    "every.spr": _sprite(32, 32, [(GLYPHS[i % 4], i // 4)
                                  for i in range(1024)]),
    "lost.spr": _sprite(1, 1, [(0x88, 0x08)]),
    "row.spr": _sprite(5, 1, [(0x88, 0x0C), (0x91, 0x07), (0x92, 0x1F),
                              (0x93, 0xF0), (0x88, 0xFF)]),
    "empty.spr": _sprite(0, 3, []),
}


def _decoder_seeds(folder, extension):
    """The pictures of the kind a decoder road takes, and their halves."""
    python = pillow_python()
    pictures = tempfile.mkdtemp()
    try:
        if python is not None:
            subprocess.run([python, os.path.join(os.path.dirname(
                os.path.abspath(__file__)), "picture_kinds.py"), pictures],
                check=True, timeout=300)
        else:
            with open(os.path.join(pictures, "rgb.png"), "wb") as f:
                f.write(images.png_bytes(ROWS))
        for name in os.listdir(pictures):
            if not name.endswith("." + extension[len("fit-"):]):
                continue
            with open(os.path.join(pictures, name), "rb") as f:
                content = f.read()
            for seed, part in ((name, content),
                               ("cut-" + name, content[:len(content) // 2])):
                with open(os.path.join(folder, seed), "wb") as f:
                    f.write(part)
    finally:
        shutil.rmtree(pictures)


def main(folder, extension):
    os.makedirs(folder, exist_ok=True)
    if extension.startswith("fit-"):
        _decoder_seeds(folder, extension)
        return
    write_corpus.main(folder)
    for name, content in list(OTHER_KINDS.items()) + list(NETPBM.items()):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)
    if extension == "spr":
        for name, content in SPRITES.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(content)
    if extension == "gz":
        for name in os.listdir(folder):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                content = f.read()
            with open(path, "wb") as f:
                f.write(gzip.compress(content))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
