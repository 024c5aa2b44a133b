"""Small files of the kinds other than bitmaps that a name can lead the
image library to, written here rather than by a library."""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_bytes(rows):
    """An 8-bit RGB PNG of rows."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    raw = b"".join(b"\0" + bytes(c for rgb in row for c in rgb)
                   for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return (PNG_SIGNATURE + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def png_samples(width, height, bit_depth, colour_type, samples,
                palette=None, transparency=None, interlaced=False):
    """A PNG of samples (row by row, channel by channel) of any colour type
    and bit depth: 0 grey, 2 RGB, 3 palette (samples are indices), 4 grey
    and alpha, 6 RGB and alpha; transparency is a tRNS chunk's content;
    interlaced lays the pixels out in Adam7's seven passes."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]

    def packed(row):
        if bit_depth >= 8:
            return b"".join(v.to_bytes(bit_depth // 8, "big") for v in row)
        bits = "".join(format(v, "0%db" % bit_depth) for v in row)
        bits += "0" * (-len(bits) % 8)
        return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))

    def pixel(x, y):
        at = (y * width + x) * channels
        return samples[at:at + channels]

    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4),
              (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)] if interlaced else \
        [(0, 0, 1, 1)]
    raw = b""
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            row = [v for x in range(x0, width, dx) for v in pixel(x, y)]
            if row:
                raw += b"\0" + packed(row)
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type,
                         0, 0, 1 if interlaced else 0)
    chunks = chunk(b"IHDR", header)
    if palette:
        chunks += chunk(b"PLTE", bytes(c for rgb in palette for c in rgb))
    if transparency is not None:
        chunks += chunk(b"tRNS", transparency)
    return (PNG_SIGNATURE + chunks + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


def ppm_bytes(rows):
    return (b"P6\n# made by the tests\n%d %d\n255\n" % (len(rows[0]), len(rows))
            + bytes(c for row in rows for rgb in row for c in rgb))


# Small files in formats whose readers trust their headers, or that the
# library reads in its own ways: each claims far more than it holds.
# The library's own list format: on this one its reader loops forever.
LIST_FORMAT = b"3 uchar little_endian\n1 1 1 1\nA-1 2 1 1\n".ljust(58, b"\0")
INRIMAGE = (b"#INRIMAGE-4#{\nXDIM=65535\nYDIM=65535\nZDIM=1\nVDIM=3\n"
            b"TYPE=unsigned fixed\nPIXSIZE=8 bits\nCPU=decm\n").ljust(252) + \
    b"##}\n"
PANDORE = b"PANDORE04" + bytes(3) + b"\xff" * 48
PFM = b"PF\n65535 65535\n-1.0\n" + bytes(12)
PNM_CLAIM = b"P6\n65535 65535\n255\n" + bytes(12)
# 65536 x 65536 is 0 in the library's 32-bit product.
PNM_WRAPPING = b"P5\n65536 65536\n255\n" + bytes(12)
