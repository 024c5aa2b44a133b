"""A bitmap decoder of the tests' own, for every kind the tool must read,
written from the format's rules and not from the tool's code: the reference
that the tool's sprites are checked against. It decodes what is valid and
raises Unreadable for anything else."""

import struct


class Unreadable(Exception):
    pass


WINDOWS_HEADERS = (40, 52, 56, 108, 124)


def _u16(data, at):
    return struct.unpack_from("<H", data, at)[0]


def _u32(data, at):
    return struct.unpack_from("<I", data, at)[0]


def _widen(bits):
    """A channel's bits (a string of '0' and '1', top bit first) as 8 bits:
    repeated from the top until eight are filled, or the top eight kept."""
    if not bits:
        return 0
    return int((bits * 8)[:8], 2)


def _masked_channel(value, mask):
    """The bits of value under mask, top bit first, as a string."""
    return "".join(str(value >> k & 1) for k in range(31, -1, -1)
                   if mask >> k & 1)


def _header(data):
    if len(data) < 18 or data[:2] != b"BM":
        raise Unreadable("not a bitmap")
    size = _u32(data, 14)
    if len(data) < 14 + size:
        raise Unreadable("headers cut short")
    info = {"size": size, "offset": _u32(data, 10)}
    if size == 12:
        info["width"], info["height"] = _u16(data, 18), _u16(data, 20)
        info["planes"], info["bpp"] = _u16(data, 22), _u16(data, 24)
        info["compression"], info["count"] = 0, None
    elif 16 <= size <= 64 or size in WINDOWS_HEADERS:
        info["width"], info["height"] = struct.unpack_from("<ii", data, 18)
        info["planes"], info["bpp"] = _u16(data, 26), _u16(data, 28)
        info["compression"] = _u32(data, 30) if size >= 20 else 0
        info["count"] = _u32(data, 46) if size >= 36 else None
    else:
        raise Unreadable("header size %d" % size)
    return info


def _table(data, info, table_at):
    bpp = info["bpp"]
    entry = 3 if info["size"] == 12 else 4
    room = (info["offset"] - table_at) // entry
    count = info["count"]
    if count is None:  # as many as the room before the pixels holds
        count = min(room, 1 << bpp)
    elif count == 0:
        count = 1 << bpp
    elif count > 1 << bpp:
        if count > room:
            raise Unreadable("colour table past the pixels")
        count = 1 << bpp
    if count < 1 or count > room:
        raise Unreadable("colour table past the pixels")
    table = []
    for i in range(count):
        b, g, r = data[table_at + entry * i:table_at + entry * i + 3]
        table.append((r, g, b))
    return table


def _colour(table, index, x, y):
    if index >= len(table):
        raise Unreadable("pixel (%d, %d) uses colour %d of %d" %
                         (x, y, index, len(table)))
    return table[index]


def _uncompressed(data, info, table, masks):
    width, bpp = info["width"], info["bpp"]
    rows = abs(info["height"])
    stride = ((width * bpp + 31) // 32) * 4
    offset = info["offset"]
    if offset + stride * rows > len(data):
        raise Unreadable("pixel data cut short")
    stored = []
    for i in range(rows):
        row_bytes = data[offset + stride * i:offset + stride * (i + 1)]
        stored.append(row_bytes)
    if info["height"] > 0:
        stored.reverse()
    out = []
    for y, row_bytes in enumerate(stored):
        row = []
        if bpp <= 8:
            bits = "".join(format(b, "08b") for b in row_bytes)
            for x in range(width):
                index = int(bits[x * bpp:(x + 1) * bpp], 2)
                row.append(_colour(table, index, x, y))
        elif bpp == 24:
            for x in range(width):
                b, g, r = row_bytes[3 * x:3 * x + 3]
                row.append((r, g, b))
        else:
            size = bpp // 8
            for x in range(width):
                value = int.from_bytes(row_bytes[size * x:size * (x + 1)],
                                       "little")
                row.append(tuple(_widen(_masked_channel(value, m))
                                 for m in masks))
        out.append(row)
    return out


def _run_lengths(data, info, table):
    width, rows, bpp = info["width"], info["height"], info["bpp"]
    if rows < 0:
        raise Unreadable("top-down runs")
    picture = [[table[0]] * width for _ in range(rows)]
    at = info["offset"]
    x, line = 0, 0  # line: rows from the bottom

    def take(count):
        nonlocal at
        if at + count > len(data):
            raise Unreadable("runs cut short")
        chunk = data[at:at + count]
        at += count
        return chunk

    def put(index):
        nonlocal x
        if line >= rows:
            raise Unreadable("pixels past the last row")
        if x < width:
            picture[rows - 1 - line][x] = _colour(table, index, x,
                                                  rows - 1 - line)
        x += 1

    while True:
        if at == len(data):
            if line >= rows or (line == rows - 1 and x >= width):
                return picture
            raise Unreadable("runs cut short")
        first, second = take(2)
        if first > 0:
            if line >= rows:
                raise Unreadable("pixels past the last row")
            for k in range(first):
                put(second if bpp == 8 else
                    (second >> 4 if k % 2 == 0 else second & 15))
        elif second == 0:
            if line >= rows:
                raise Unreadable("end of row past the last row")
            line, x = line + 1, 0
        elif second == 1:
            return picture
        elif second == 2:
            right, up = take(2)
            x, line = x + right, line + up
            if x > width or line > rows:
                raise Unreadable("skip past the picture")
        else:
            if line >= rows:
                raise Unreadable("pixels past the last row")
            length = second if bpp == 8 else (second + 1) // 2
            chunk = take(length + length % 2)[:length]
            nibbles = [n for b in chunk for n in (b >> 4, b & 15)]
            for index in (chunk if bpp == 8 else nibbles[:second]):
                put(index)


def decode(data):
    """The rows of (r, g, b) pixels of a bitmap, top row first."""
    info = _header(data)
    size, bpp, compression = info["size"], info["bpp"], info["compression"]
    windows = size in WINDOWS_HEADERS
    width, height = info["width"], info["height"]
    if width < 1 or height == 0 or info["planes"] != 1:
        raise Unreadable("size or planes")
    if bpp not in (1, 2, 4, 8, 16, 24, 32):
        raise Unreadable("depth %d" % bpp)

    masks = {16: (0x7C00, 0x03E0, 0x001F),
             32: (0xFF0000, 0x00FF00, 0x0000FF)}.get(bpp)
    table_at = 14 + size
    if compression in (3, 6) and windows and bpp in (16, 32):
        masks = struct.unpack_from("<III", data, 54)
        if size == 40:
            table_at += 12 if compression == 3 else 16
    elif compression == 1 and bpp == 8 or compression == 2 and bpp == 4:
        pass
    elif compression != 0:
        raise Unreadable("compression %d" % compression)

    table = _table(data, info, table_at) if bpp <= 8 else []
    if info["offset"] >= len(data):
        raise Unreadable("pixels past the end")
    if compression in (1, 2):
        return _run_lengths(data, info, table)
    return _uncompressed(data, info, table, masks)
