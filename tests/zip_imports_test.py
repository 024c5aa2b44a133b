#!/usr/bin/env python3
"""Every program in the Windows zip imports only DLLs that every Windows 10
and 11 has: a user gets the zip and nothing else, and Wine's prefix holds
DLLs (zlib1.dll among them) that a bare Windows lacks. The import tables,
plain and delay-loaded, are read from the PE files themselves. None imports
the DLLs of windows and drawing, USER32 and GDI32: nothing is displayed, and
the image library's display is switched off.
Usage: zip_imports_test.py ZIP"""

import struct
import sys
import zipfile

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

IMPORT_DIRECTORY = 1
DELAY_IMPORT_DIRECTORY = 13


class NotPe(Exception):
    pass


def c_string(data, offset):
    end = data.find(b"\0", offset)
    if offset < 0 or end < 0:
        raise NotPe("a name runs past the end of the file")
    return data[offset:end].decode("ascii", "replace")


def imported_dlls(data):
    """The DLL names in the plain and the delay-load import tables."""
    if data[:2] != b"MZ" or len(data) < 0x40:
        raise NotPe("no MZ header")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise NotPe("no PE signature")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    if magic == 0x20B:  # PE32+
        directories = optional + 112
    elif magic == 0x10B:
        directories = optional + 96
    else:
        raise NotPe("unknown optional header 0x%x" % magic)
    count = struct.unpack_from("<I", data, directories - 4)[0]
    table = optional + optional_size
    spans = []
    for i in range(sections):
        size, address, raw_size, raw_offset = struct.unpack_from(
            "<IIII", data, table + 40 * i + 8)
        spans.append((address, max(size, raw_size), raw_offset))

    def file_offset(rva):
        for address, size, raw_offset in spans:
            if address <= rva < address + size:
                return rva - address + raw_offset
        raise NotPe("address 0x%x lies in no section" % rva)

    names = []
    for index, entry_size, name_field in ((IMPORT_DIRECTORY, 20, 12),
                                          (DELAY_IMPORT_DIRECTORY, 32, 4)):
        if index >= count:
            continue
        rva, size = struct.unpack_from("<II", data, directories + 8 * index)
        if rva == 0 or size == 0:
            continue
        entry = file_offset(rva)
        while True:
            fields = data[entry:entry + entry_size]
            if len(fields) < entry_size:
                raise NotPe("an import table runs past the end of the file")
            if fields == b"\0" * entry_size:
                break
            name_rva = struct.unpack_from("<I", fields, name_field)[0]
            names.append(c_string(data, file_offset(name_rva)))
            entry += entry_size
    return names


def main(path):
    failures = 0
    with zipfile.ZipFile(path) as archive:
        programs = [n for n in archive.namelist() if n.lower().endswith(".exe")]
        if not programs:
            print("%s holds no program" % path)
            return 1
        for name in sorted(programs):
            try:
                dlls = imported_dlls(archive.read(name))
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
