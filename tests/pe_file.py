"""The parts of a Windows program file (PE) that the zip's tests read: its
data directories, its import tables and its resources, from the bytes
themselves."""

import struct

IMPORT_DIRECTORY = 1
RESOURCE_DIRECTORY = 2
DELAY_IMPORT_DIRECTORY = 13


class NotPe(Exception):
    pass


def c_string(data, offset):
    end = data.find(b"\0", offset)
    if offset < 0 or end < 0:
        raise NotPe("a name runs past the end of the file")
    return data[offset:end].decode("ascii", "replace")


class PeFile:
    def __init__(self, data):
        if data[:2] != b"MZ" or len(data) < 0x40:
            raise NotPe("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise NotPe("no PE signature")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        if magic == 0x20B:  # PE32+
            self.directories = optional + 112
        elif magic == 0x10B:
            self.directories = optional + 96
        else:
            raise NotPe("unknown optional header 0x%x" % magic)
        self.count = struct.unpack_from("<I", data, self.directories - 4)[0]
        table = optional + optional_size
        self.spans = []
        for i in range(sections):
            size, address, raw_size, raw_offset = struct.unpack_from(
                "<IIII", data, table + 40 * i + 8)
            self.spans.append((address, max(size, raw_size), raw_offset))
        self.data = data

    def file_offset(self, rva):
        for address, size, raw_offset in self.spans:
            if address <= rva < address + size:
                return rva - address + raw_offset
        raise NotPe("address 0x%x lies in no section" % rva)

    def directory(self, index):
        """(rva, size) of a data directory; (0, 0) where there is none."""
        if index >= self.count:
            return 0, 0
        return struct.unpack_from("<II", self.data, self.directories + 8 * index)

    def imported_dlls(self):
        """The DLL names in the plain and the delay-load import tables."""
        names = []
        for index, entry_size, name_field in ((IMPORT_DIRECTORY, 20, 12),
                                              (DELAY_IMPORT_DIRECTORY, 32, 4)):
            rva, size = self.directory(index)
            if rva == 0 or size == 0:
                continue
            entry = self.file_offset(rva)
            while True:
                fields = self.data[entry:entry + entry_size]
                if len(fields) < entry_size:
                    raise NotPe("an import table runs past the end of the file")
                if fields == b"\0" * entry_size:
                    break
                name_rva = struct.unpack_from("<I", fields, name_field)[0]
                names.append(c_string(self.data, self.file_offset(name_rva)))
                entry += entry_size
        return names

    def resources(self, kind):
        """The bytes of every resource of a numbered kind (16 the version,
        24 the manifest)."""
        rva, size = self.directory(RESOURCE_DIRECTORY)
        if rva == 0 or size == 0:
            return []
        root = self.file_offset(rva)

        def entries(offset):
            named, numbered = struct.unpack_from("<HH", self.data, offset + 12)
            for i in range(named + numbered):
                yield struct.unpack_from("<II", self.data, offset + 16 + 8 * i)

        def leaves(offset):
            for _, target in entries(offset):
                if target & 0x80000000:
                    yield from leaves(root + (target & 0x7FFFFFFF))
                else:
                    data_rva, length = struct.unpack_from(
                        "<II", self.data, root + target)
                    start = self.file_offset(data_rva)
                    yield self.data[start:start + length]

        found = []
        for identifier, target in entries(root):
            if identifier == kind and target & 0x80000000:
                found.extend(leaves(root + (target & 0x7FFFFFFF)))
        return found
