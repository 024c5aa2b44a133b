#!/usr/bin/env python3
"""The README's command lines, run as a user runs them, in the README's
order, each twice: the first run succeeds (or is refused for a file an
earlier line wrote), the second succeeds again or is refused for a file it
would replace without --force (or a bitmap it wrote, now a picture that is
never taken for an output), with nothing touched;
and no picture of the user's (the bitmap, the photo, the icon) changes.
Usage: readme_lines_test.py QUORVEL QUORVEL_VIEW QUORVEL_FIT"""

import hashlib
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import images  # noqa: E402
from pillow_python import pillow_python  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def readme_commands():
    """Each indented line of the README that runs a program: the command
    before the two spaces that begin its description."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        for line in f:
            if re.match(r"    quorvel(-view|-fit)? ", line):
                yield shlex.split(re.split(r"\s{2,}", line.strip())[0])


def checksums(folder):
    return {name: hashlib.sha256(open(os.path.join(folder, name),
                                      "rb").read()).hexdigest()
            for name in sorted(os.listdir(folder))}


def main(quorvel, view, fit):
    python = pillow_python()
    if python is None:
        print("no Pillow to write the photo: skipped")
        return 0
    programs = {"quorvel": os.path.abspath(quorvel),
                "quorvel-view": os.path.abspath(view),
                "quorvel-fit": os.path.abspath(fit)}
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(ROOT, "examples", "mushroom.bmp"),
                    os.path.join(folder, "picture.bmp"))
        subprocess.run([python, "-c", "import sys; from PIL import Image; "
                        "Image.open(sys.argv[1]).convert('RGB').save("
                        "sys.argv[2], quality=90)",
                        os.path.join(ROOT, "examples", "chelsea.png"),
                        os.path.join(folder, "photo.jpg")], check=True)
        with open(os.path.join(folder, "icon.png"), "wb") as f:
            f.write(images.png_bytes([[(x * 5, y * 5, 90) for x in range(48)]
                                      for y in range(48)]))
        # An animation of two frames.
        subprocess.run([python, "-c", "import sys; from PIL import Image; "
                        "frames = [Image.new('RGB', (32, 16), c) for c in "
                        "('red', 'blue')]; frames[0].save(sys.argv[1], "
                        "save_all=True, append_images=frames[1:], "
                        "duration=120, loop=0)",
                        os.path.join(folder, "anim.gif")], check=True)
        users = checksums(folder)
        commands = list(readme_commands())
        if len(commands) < 15:
            print("only %d command lines found in the README" % len(commands))
            return 1
        for command in commands:
            line = " ".join(command)
            for attempt in ("first", "second"):
                before = checksums(folder)
                done = subprocess.run([programs[command[0]], *command[1:]],
                                      cwd=folder, capture_output=True,
                                      timeout=120)
                refused = re.fullmatch(
                    rb"quorvel-(view|fit) ERROR: (\S+) (exists: give --force "
                    rb"to replace it|is a picture that is there already, so it "
                    rb"is not taken for the output: .*)\.\n", done.stderr)
                if done.returncode == 0 and (done.stderr == b"" or
                                             b"will not convert" in done.stderr):
                    continue
                # Refused for a file there: its own from the first run, or
                # one an earlier line wrote.
                if done.returncode == 1 and refused and \
                        checksums(folder) == before and (
                            attempt == "second" or
                            refused.group(2).decode() not in users):
                    continue
                print("%s (%s run): status %d, %r" % (
                    line, attempt, done.returncode, done.stderr))
                return 1
        after = checksums(folder)
        for name, checksum in users.items():
            if after.get(name) != checksum:
                print("the README's lines changed the user's %s" % name)
                return 1
    print("the README's %d command lines run twice each" % len(commands))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
