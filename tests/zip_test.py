#!/usr/bin/env python3
"""The Windows zip holds the three programs and README.txt, and every text
file in it ends its lines with CR LF. Usage: zip_test.py ZIP"""

import sys
import zipfile


def main(path):
    with zipfile.ZipFile(path) as archive:
        names = sorted(archive.namelist())
        expected = ["Quorvel.exe", "README.txt", "quorvel-fit.exe",
                    "quorvel-view.exe"]
        if names != expected:
            print("%s holds %s, not %s" % (path, names, expected))
            return 1
        for name in names:
            if not name.endswith(".txt"):
                continue
            text = archive.read(name)
            bare = text.replace(b"\r\n", b"").count(b"\n")
            if bare or b"\r\n" not in text or not text.endswith(b"\r\n"):
                print("%s: %d lines end without CR LF" % (name, bare))
                return 1
    print("%s: %s, text with CR LF" % (path, ", ".join(names)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
