"""Small files that claim much: what an attacker, or an unlucky user, hands
quorvel-fit. Each is made here by hand, in a few lines, with nothing
installed."""

import struct
import zlib

from images import PNG_SIGNATURE


def png_chunk(kind, data, crc_change=0):
    crc = zlib.crc32(kind + data) ^ crc_change
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def png(width, height, depth, colour_type, idat, before_idat=b""):
    return (PNG_SIGNATURE +
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth,
                                           colour_type, 0, 0, 0)) +
            before_idat + png_chunk(b"IDAT", idat) + png_chunk(b"IEND", b""))


def repeated_zlib(row, count):
    """zlib's stream of row repeated count times, made fast: a block of
    rows compressed once from a clean state, which a full flush leaves
    byte-aligned and standing alone, then written again and again."""
    block_rows = max(1, (1 << 20) // len(row))
    blocks, rest = divmod(count, block_rows)
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    block = compressor.compress(row * block_rows) + \
        compressor.flush(zlib.Z_FULL_FLUSH)
    tail = zlib.compressobj(9, zlib.DEFLATED, -15)
    ending = tail.compress(row * rest) + tail.flush()
    whole = zlib.adler32(row * block_rows)
    checksum = 1
    for _ in range(blocks):
        checksum = _adler_join(checksum, whole, len(row) * block_rows)
    checksum = zlib.adler32(row * rest, checksum)
    return (b"\x78\xda" + block * blocks + ending +
            struct.pack(">I", checksum))


def _adler_join(first, second, second_length):
    """Adler-32 of two pieces from each one's own (zlib's adler32_combine)."""
    base = 65521
    remainder = second_length % base
    sum1 = first & 0xffff
    sum2 = (remainder * sum1) % base
    sum1 += (second & 0xffff) + base - 1
    sum2 += (first >> 16) + (second >> 16) + base - remainder
    sum1 %= base
    sum2 %= base
    return sum1 | (sum2 << 16)


def tall_grey_png():
    """1 x 16,777,216 grey pixels in 32 KB."""
    return png(1, 1 << 24, 8, 0, zlib.compress(b"\x00\x80" * (1 << 24), 9))


def large_flat_png():
    """20000 x 20000 pixels of one colour with opacity, in 1.6 MB."""
    return png(20000, 20000, 8, 6,
               repeated_zlib(b"\x00" + b"\x20\x40\x60\xff" * 20000, 20000))


def png_with_damaged_transparency():
    """A grey picture whose tRNS chunk has the wrong CRC: libpng would drop
    it and show its clear pixels opaque."""
    transparent = png_chunk(b"tRNS", b"\x00\x00", crc_change=1)
    return png(2, 2, 8, 0, zlib.compress(b"\x00\x00\xff" * 2), transparent)


# A GIF of one pixel: colour 0 of a two-colour table, its LZW codes (clear,
# 0, end at three bits) in one sub-block.
GIF_TABLE = b"\x00\x00\x00\xff\xff\xff"
GIF_PIXEL = b"\x02\x02\x44\x01\x00"


def gif_descriptor(width, height):
    return b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)


def gif_screen(width, height):
    return b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) + \
        GIF_TABLE


def gif_dot_on_a_screen(side):
    """A 1 x 1 frame on a screen of side x side, the rest clear."""
    return gif_screen(side, side) + gif_descriptor(1, 1) + GIF_PIXEL + b"\x3b"


def gif_frame_without_data(side):
    """A frame of side x side pixels whose data ends at once."""
    return gif_screen(side, side) + gif_descriptor(side, side) + \
        b"\x02\x00\x3b"


def gif_cut_after_descriptor():
    return gif_screen(8, 8) + gif_descriptor(8, 8)


def gif_cut_in_second_frame():
    """Two frames of one pixel, the file cut inside the second's data."""
    return gif_screen(1, 1) + gif_descriptor(1, 1) + GIF_PIXEL + \
        gif_descriptor(1, 1) + GIF_PIXEL[:3]


def jpeg_segment(marker, data):
    return b"\xff" + bytes([marker]) + struct.pack(">H", len(data) + 2) + data


def progressive_jpeg(width, height, scans):
    """A grey progressive JPEG whose every coefficient is 0, with Huffman
    tables of one code each, and scans of (Ss, Se, Ah, Al): each codes
    every block (one block here) in a bit."""
    head = (b"\xff\xd8" + jpeg_segment(0xdb, b"\x00" + b"\x01" * 64) +
            jpeg_segment(0xc2, struct.pack(">BHHB", 8, height, width, 1) +
                         b"\x01\x11\x00") +
            jpeg_segment(0xc4, b"\x00" + b"\x01" + b"\x00" * 15 + b"\x00") +
            jpeg_segment(0xc4, b"\x10" + b"\x01" + b"\x00" * 15 + b"\x00"))
    body = b"".join(
        jpeg_segment(0xda, bytes([1, 1, 0, start, end, high << 4 | low])) +
        b"\x7f" for start, end, high, low in scans)
    return head + body + b"\xff\xd9"


def full_progression():
    """Every bit of every coefficient in a scan of its own, as the standard
    allows: the DC coefficient and then each AC one from 13 bits down, 896
    scans, none of them contradicting another."""
    scans = [(0, 0, 0, 13)] + [(0, 0, a, a - 1) for a in range(13, 0, -1)]
    for k in range(1, 64):
        scans += [(k, k, 0, 13)] + [(k, k, a, a - 1) for a in range(13, 0, -1)]
    return scans


def jpeg_of_many_scans():
    return progressive_jpeg(8, 8, full_progression())


def jpeg_of_inconsistent_scans():
    """The DC coefficient's first bits again, after they came."""
    return progressive_jpeg(8, 8, [(0, 0, 0, 1), (0, 0, 0, 1), (0, 0, 1, 0)])


def jpeg_claiming(side):
    """A progressive JPEG whose header says side x side, with data for one
    block: far too short for its first scan."""
    return progressive_jpeg(side, side, [(0, 0, 0, 0)])
