#!/usr/bin/env python3
"""The README's pictures in doc/ must be what scripts/doc-images makes now,
pixel for pixel. Usage: doc_images_test.py QUORVEL QUORVEL_VIEW QUORVEL_FIT"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pillow_python import pillow_python  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_PIXELS = r"""
import hashlib, sys
from PIL import Image
for path in sys.argv[1:]:
    with Image.open(path) as image:
        pixels = image.convert("RGB").tobytes()
        print(image.size, hashlib.sha256(pixels).hexdigest())
"""


def main(quorvel, view, fit):
    python = pillow_python()
    if python is None:
        print("no Pillow: skipped")
        return 0
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([python, os.path.join(ROOT, "scripts", "doc-images"),
                        quorvel, view, fit, folder], check=True)
        failed = 0
        for name in ("mushroom.png", "mushroom-preview.png",
                     "mushroom-half-preview.png", "chelsea.png",
                     "chelsea-quorvel.png", "chelsea-fit.png",
                     "chelsea-fit-diffusion.png", "chart-1.png"):
            made, committed = (subprocess.run(
                [python, "-c", _PIXELS, path], capture_output=True,
                check=True).stdout for path in (
                    os.path.join(folder, name),
                    os.path.join(ROOT, "doc", name)))
            if made != committed:
                print("doc/%s differs from what scripts/doc-images makes; run it and commit the result" % name)
                failed = 1
        return failed


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
