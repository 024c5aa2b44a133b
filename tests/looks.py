"""How a console shows a cell, worked out here from the rules rather than
from the programs: the consoles' colours, the sRGB transfer function, the
look of a cell in linear light, CIELAB under D65 and CIEDE2000 (Sharma, Wu
and Dalal, 2005)."""

import math

CONSOLES = {
    "classic": [(0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128),
                (128, 0, 0), (128, 0, 128), (128, 128, 0), (192, 192, 192),
                (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255),
                (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255)],
    # Today's Windows consoles' default, in attribute order.
    "campbell": [tuple(bytes.fromhex(c)) for c in (
        "0C0C0C 0037DA 13A10E 3A96DD C50F1F 881798 C19C00 CCCCCC 767676 3B78FF 16C60C 61D6D6 E74856 B4009E F9F1A5 F2F2F2").split()],
}


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def encoded(light):
    light = min(max(light, 0.0), 1.0)
    c = 12.92 * light if light <= 0.0031308 else \
        1.055 * light ** (1 / 2.4) - 0.055
    return int(math.floor(c * 255 + 0.5))


def look(attribute, shade, console="classic"):
    """The colour a cell shows from a distance: the glyph's share of the
    foreground and the rest of the background, added up as light."""
    colours = CONSOLES[console]
    fg, bg = colours[attribute & 15], colours[attribute >> 4]
    share = (shade + 1) / 4
    return tuple(encoded(linear(f) * share + linear(b) * (1 - share))
                 for f, b in zip(fg, bg))


def lab(rgb):
    r, g, b = (linear(c) for c in rgb)
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > (6 / 29) ** 3 else t * (29 / 6) ** 2 / 3 + 4 / 29
    return (116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z)))


def ciede2000(first, second):
    (l1, a1, b1), (l2, a2, b2) = first, second
    mean_chroma = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(mean_chroma ** 7 / (mean_chroma ** 7 + 25 ** 7)))
    a1, a2 = (1 + g) * a1, (1 + g) * a2
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)

    def hue(b, a):
        return 0.0 if a == 0 and b == 0 else math.degrees(math.atan2(b, a)) % 360
    h1, h2 = hue(b1, a1), hue(b2, a2)
    dh = 0.0
    if c1 * c2:
        dh = h2 - h1
        if dh > 180:
            dh -= 360
        elif dh < -180:
            dh += 360
    big_dh = 2 * math.sqrt(c1 * c2) * math.sin(math.radians(dh / 2))
    mean_l, mean_c = (l1 + l2) / 2, (c1 + c2) / 2
    mean_h = h1 + h2
    if c1 * c2:
        if abs(h1 - h2) > 180:
            mean_h += 360 if mean_h < 360 else -360
        mean_h /= 2
    t = (1 - 0.17 * math.cos(math.radians(mean_h - 30))
         + 0.24 * math.cos(math.radians(2 * mean_h))
         + 0.32 * math.cos(math.radians(3 * mean_h + 6))
         - 0.20 * math.cos(math.radians(4 * mean_h - 63)))
    rotation = 30 * math.exp(-((mean_h - 275) / 25) ** 2)
    rc = 2 * math.sqrt(mean_c ** 7 / (mean_c ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (mean_l - 50) ** 2 / math.sqrt(20 + (mean_l - 50) ** 2)
    sc = 1 + 0.045 * mean_c
    sh = 1 + 0.015 * mean_c * t
    rt = -math.sin(math.radians(2 * rotation)) * rc
    dl, dc, dhh = (l2 - l1) / sl, (c2 - c1) / sc, big_dh / sh
    return math.sqrt(dl * dl + dc * dc + dhh * dhh + rt * dc * dhh)


# Rows of Sharma, Wu and Dalal's table 1 that catch the usual mistakes (the
# hue's wrap, the mean hue across 0 degrees, no chroma on one side), to hold
# the reference above to the published values.
SHARMA_ROWS = [
    ((50.0, 2.6772, -79.7751), (50.0, 0.0, -82.7485), 2.0425),
    ((50.0, 0.0, 0.0), (50.0, -1.0, 2.0), 2.3669),
    ((50.0, 2.49, -0.001), (50.0, -2.49, 0.0009), 7.1792),
    ((50.0, 2.49, -0.001), (50.0, -2.49, 0.0011), 7.2195),
    ((50.0, -0.001, 2.49), (50.0, 0.0011, -2.49), 4.7461),
    ((50.0, 2.5, 0.0), (56.0, -27.0, -3.0), 31.9030),
    ((60.2574, -34.0099, 36.2677), (60.4626, -34.1751, 39.4387), 1.2644),
    ((2.0776, 0.0795, -1.135), (0.9033, -0.0636, -0.5514), 0.9082),
]
