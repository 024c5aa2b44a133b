#!/usr/bin/env python3
"""Every program in the Windows zip imports only DLLs that every Windows 10
and 11 has: a user gets the zip and nothing else, and Wine's prefix holds
DLLs (zlib1.dll among them) that a bare Windows lacks. The import tables,
plain and delay-loaded, are read from the PE files themselves. None imports
the DLLs of windows and drawing, USER32 and GDI32: nothing is displayed, and
the image library's display is switched off.
Usage: zip_imports_test.py ZIP"""

import os
import struct
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pe_file import NotPe, PeFile  # noqa: E402

# Part of every Windows 10 and 11 installation. Compared without letter case.
WINDOWS_DLLS = {
    "advapi32.dll",
    "bcrypt.dll",
    "comdlg32.dll",
    "gdi32.dll",
    "kernel32.dll",
    "msvcrt.dll",
    "ole32.dll",
    "shell32.dll",
    "shlwapi.dll",
    "user32.dll",
    "ws2_32.dll",
}

# What a program that shows no window has no need of.
DISPLAY_DLLS = {"user32.dll", "gdi32.dll"}

def main(path):
    failures = 0
    with zipfile.ZipFile(path) as archive:
        programs = [n for n in archive.namelist() if n.lower().endswith(".exe")]
        if not programs:
            print("%s holds no program" % path)
            return 1
        for name in sorted(programs):
            try:
                dlls = PeFile(archive.read(name)).imported_dlls()
            except (NotPe, struct.error) as error:
                print("%s: not a readable PE file: %s" % (name, error))
                failures += 1
                continue
            if not dlls:
                print("%s: no imports found" % name)
                failures += 1
                continue
            foreign = [d for d in dlls if d.lower() not in WINDOWS_DLLS]
            display = [d for d in dlls if d.lower() in DISPLAY_DLLS]
            if display:
                print("%s imports %s, though it shows no window" %
                      (name, ", ".join(display)))
                failures += 1
            elif foreign:
                print("%s imports %s, which a bare Windows does not have" %
                      (name, ", ".join(foreign)))
                failures += 1
            else:
                print("%s imports only Windows' own DLLs: %s" %
                      (name, ", ".join(dlls)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
