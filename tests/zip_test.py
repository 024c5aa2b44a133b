#!/usr/bin/env python3
"""The Windows zip holds the three programs, README.txt, the licence and
the libraries' notices, every text file in it ending its lines with CR LF;
each program carries a version resource (what its file's Properties show)
and a manifest for Windows 10 and 11 with long paths.
Usage: zip_test.py ZIP PROGRAMS_TXT (the build's list of its programs)"""

import os
import struct
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pe_file import NotPe, PeFile  # noqa: E402

TEXTS = ["LICENSE.txt", "README.txt", "THIRD-PARTY.txt"]
RT_VERSION = 16
RT_MANIFEST = 24
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def version_strings(resource):
    """The name and value pairs of a version resource's string table."""
    if struct.pack("<I", 0xFEEF04BD) not in resource:
        raise NotPe("the version resource has no fixed file information")
    # Each string is its lengths and type (three 16-bit words), its name,
    # padding, its value: as UTF-16 the words run into the name before it.
    words = resource.decode("utf-16-le", "replace").split("\0")
    pairs = {}
    for name in ("CompanyName", "FileDescription", "FileVersion",
                 "LegalCopyright", "OriginalFilename", "ProductName",
                 "ProductVersion"):
        for i, word in enumerate(words):
            if word.endswith(name):
                rest = [w for w in words[i + 1:] if w.strip()]
                pairs[name] = rest[0] if rest else ""
                break
    return pairs


def check_program(name, data):
    """What is wrong with the program's resources, if anything."""
    pe = PeFile(data)
    versions = pe.resources(RT_VERSION)
    manifests = pe.resources(RT_MANIFEST)
    if len(versions) != 1 or len(manifests) != 1:
        return "%s has %d version resources and %d manifests, not one each" % (
            name, len(versions), len(manifests))
    strings = version_strings(versions[0])
    wanted = {"ProductName": "Quorvel", "FileVersion": "1.0.0.0",
              "ProductVersion": "1.0", "OriginalFilename": name}
    for field, value in wanted.items():
        if strings.get(field) != value:
            return "%s: its %s is %r, not %r" % (name, field,
                                                  strings.get(field), value)
    if not strings.get("FileDescription") or \
            "MIT" not in strings.get("LegalCopyright", ""):
        return "%s: its description or copyright is missing" % name
    manifest = manifests[0].decode("utf-8", "replace")
    if WINDOWS_10_AND_11 not in manifest:
        return "%s: its manifest does not name Windows 10 and 11" % name
    if "<longPathAware" not in manifest or ">true</longPathAware>" not in \
            manifest:
        return "%s: its manifest does not ask for long paths" % name
    return None


def main(path, programs):
    # Batch files call it by this name.
    if "Quorvel.exe" not in programs:
        print("the build makes no Quorvel.exe: %s" % programs)
        return 1
    with zipfile.ZipFile(path) as archive:
        names = sorted(archive.namelist())
        expected = sorted(programs + TEXTS)
        if names != expected:
            print("%s holds %s, not %s" % (path, names, expected))
            return 1
        for name in TEXTS:
            text = archive.read(name)
            bare = text.replace(b"\r\n", b"").count(b"\n")
            if bare or b"\r\n" not in text or not text.endswith(b"\r\n"):
                print("%s: %d lines end without CR LF" % (name, bare))
                return 1
        notices = archive.read("THIRD-PARTY.txt")
        for library in (b"zlib", b"CImg", b"CeCILL-C", b"stb_image_write",
                        b"stb_image_resize", b"libpng", b"libjpeg-turbo",
                        b"based in part on the work of the\r\nIndependent "
                        b"JPEG Group", b"giflib", b"libexif",
                        b"GNU LESSER GENERAL PUBLIC LICENSE"):
            if library not in notices:
                print("THIRD-PARTY.txt does not name %s" % library.decode())
                return 1
        if b"MIT License" not in archive.read("LICENSE.txt"):
            print("LICENSE.txt is not the MIT licence")
            return 1
        for name in programs:
            try:
                fault = check_program(name, archive.read(name))
            except (NotPe, struct.error) as error:
                fault = "%s: not a readable PE file: %s" % (name, error)
            if fault:
                print(fault)
                return 1
    print("%s: %s, text with CR LF, each program with its version and manifest" % (path, ", ".join(names)))
    return 0


if __name__ == "__main__":
    with open(sys.argv[2], encoding="utf-8") as listed:
        sys.exit(main(sys.argv[1], listed.read().split()))
