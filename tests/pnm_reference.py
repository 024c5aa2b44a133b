"""A netpbm decoder of the tests' own, written from the format's rules:
PBM, PGM and PPM, plain and raw, and PAM, first image only. Each sample is
scaled to 8 bits as round(v * 255 / maxval), halves up; alpha is ignored.
decode(data) gives rows of (r, g, b) from the top, or raises ValueError."""

BLANKS = b" \t\r\n\v\f"


def scale(value, maxval):
    return (2 * value * 255 + maxval) // (2 * maxval)


class _Bytes:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def byte(self):
        """The next byte, a comment read as the line end that closes it."""
        if self.at >= len(self.data):
            return None
        c = self.data[self.at:self.at + 1]
        self.at += 1
        if c != b"#":
            return c
        while self.at < len(self.data) and \
                self.data[self.at:self.at + 1] not in (b"\n", b"\r"):
            self.at += 1
        if self.at >= len(self.data):
            return None
        self.at += 1
        return b"\n"

    def number(self):
        c = self.byte()
        while c is not None and c in BLANKS:
            c = self.byte()
        digits = b""
        while c is not None and c.isdigit():
            digits += c
            c = self.byte()
        if not digits:
            raise ValueError("no number")
        return int(digits), c


def _pam_header(reader):
    fields = {}
    while True:
        end = reader.data.find(b"\n", reader.at)
        if end < 0:
            raise ValueError("header cut short")
        line = reader.data[reader.at:end].strip(BLANKS)
        reader.at = end + 1
        if not line or line.startswith(b"#"):
            continue
        if line == b"ENDHDR":
            break
        key, _, value = line.partition(b" ")
        fields[key] = value.strip(BLANKS)
    width, height = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])
    depth, maxval = int(fields[b"DEPTH"]), int(fields[b"MAXVAL"])
    kind = fields.get(b"TUPLTYPE", b"")
    colour = kind.startswith(b"RGB") if kind else depth >= 3
    return width, height, depth, maxval, colour


def decode(data):
    if len(data) < 3 or data[0:1] != b"P" or data[1:2] not in b"1234567":
        raise ValueError("not netpbm")
    kind = int(data[1:2])
    reader = _Bytes(data)
    reader.at = 2
    if kind == 7:
        width, height, depth, maxval, colour = _pam_header(reader)
    else:
        width, end = reader.number()
        height, end = reader.number()
        maxval = 1
        if kind not in (1, 4):
            maxval, end = reader.number()
        if end is None or end not in BLANKS:
            raise ValueError("header does not end in a blank")
        depth = 3 if kind in (3, 6) else 1
        colour = depth == 3
    bilevel = kind in (1, 4)
    samples = []
    count = width * height * depth
    if kind == 1:
        while len(samples) < count:
            c = reader.byte()
            if c is None:
                raise ValueError("cut short")
            if c in BLANKS:
                continue
            if c not in (b"0", b"1"):
                raise ValueError("not a bit")
            samples.append(0 if c == b"1" else 1)
    elif kind in (2, 3):
        for _ in range(count):
            value, _ = reader.number()
            samples.append(value)
    elif kind == 4:
        stride = (width + 7) // 8
        raster = data[reader.at:reader.at + stride * height]
        for y in range(height):
            for x in range(width):
                bit = raster[y * stride + x // 8] >> (7 - x % 8) & 1
                samples.append(0 if bit else 1)
    else:
        size = 2 if maxval > 255 else 1
        raster = data[reader.at:reader.at + count * size]
        if len(raster) < count * size:
            raise ValueError("cut short")
        for i in range(count):
            samples.append(int.from_bytes(raster[i * size:(i + 1) * size],
                                          "big"))
    if any(s > maxval for s in samples):
        raise ValueError("sample above maxval")
    top = 1 if bilevel else maxval
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            pixel = samples[(y * width + x) * depth:(y * width + x + 1) * depth]
            rgb = pixel[:3] if colour else [pixel[0]] * 3
            row.append(tuple(scale(v, top) for v in rgb))
        rows.append(row)
    return rows
