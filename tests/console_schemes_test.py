#!/usr/bin/env python3
"""The built-in colour schemes of cells/console_schemes.cc are Windows
Terminal's, as cells/windows_terminal_schemes.json holds them from its
source: every scheme, in order, each of its sixteen colours in ANSI order."""

import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANSI_ORDER = ["black", "red", "green", "yellow", "blue", "purple", "cyan",
              "white", "brightBlack", "brightRed", "brightGreen",
              "brightYellow", "brightBlue", "brightPurple", "brightCyan",
              "brightWhite"]


def main():
    with open(os.path.join(ROOT, "cells", "windows_terminal_schemes.json")) as f:
        expected = [(s["name"], [int(s[k].lstrip("#"), 16) for k in ANSI_ORDER])
                    for s in json.load(f)["schemes"]]
    with open(os.path.join(ROOT, "cells", "console_schemes.cc")) as f:
        source = f.read()
    found = [(name, [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{6})",
                                                    values)])
             for name, values in re.findall(r'\{"([^"]+)",\s*\{([^}]*)\}\}',
                                            source)]
    if found != expected:
        for (a, b) in zip(found, expected):
            if a != b:
                print("differs: %s against %s" % (a, b))
        print("console_schemes.cc: %d schemes, the file %d" %
              (len(found), len(expected)))
        return 1
    print("%d schemes as Windows Terminal has them" % len(found))
    return 0


if __name__ == "__main__":
    sys.exit(main())
