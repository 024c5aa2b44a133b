#!/usr/bin/env python3
"""The Linux programs load no X11 library: nothing is ever displayed, and
the image library's display is switched off, so no run pays for loading
libX11 and its company, and the package needs none of them.
Usage: linkage_test.py PROGRAM..."""

import subprocess
import sys

DISPLAY_LIBRARIES = ("libX11", "libxcb", "libXau", "libXdmcp", "libXext")


def main(programs):
    failures = 0
    for program in programs:
        loaded = subprocess.run(["ldd", program], capture_output=True,
                                text=True, check=True).stdout
        display = [library for library in DISPLAY_LIBRARIES
                   if library in loaded]
        if display:
            print("%s loads %s, though it shows no window" %
                  (program, ", ".join(display)))
            failures += 1
    if not failures:
        print("no program loads a display library")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
