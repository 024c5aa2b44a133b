#!/usr/bin/env python3
"""Writes a picture of each kind quorvel-fit decodes itself (PNG, JPEG,
GIF) into a folder, beside its pixels as another decoder gives them, as a
PAM: Pillow's decoding, or for a 16-bit PNG the samples it was made of
(Pillow keeps only their high byte), each pixel of it clear or opaque. A JPEG's reference is upright: Pillow
turns it by its EXIF orientation. Lists the pairs in pairs.txt, one
"PICTURE REFERENCE" a line.

Usage: picture_kinds.py FOLDER (run by a Python that has Pillow)
"""

import io
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import images  # noqa: E402
from PIL import Image, ImageOps  # noqa: E402

WIDTH, HEIGHT = 23, 17


def pam(width, height, tuple_type, maxval, samples):
    depth = {"GRAYSCALE": 1, "GRAYSCALE_ALPHA": 2, "RGB": 3,
             "RGB_ALPHA": 4}[tuple_type]
    size = 2 if maxval > 255 else 1
    return (b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH %d\nMAXVAL %d\nTUPLTYPE %s\n"
            b"ENDHDR\n" % (width, height, depth, maxval, tuple_type.encode())
            + b"".join(v.to_bytes(size, "big") for v in samples))


def pillow_reference(data):
    picture = ImageOps.exif_transpose(Image.open(io.BytesIO(data)))
    rgba = picture.convert("RGBA")
    return pam(rgba.width, rgba.height, "RGB_ALPHA", 255,
               [v for pixel in rgba.getdata() for v in pixel])


def photo(width, height, seed):
    """Smooth shades with noise, as a photo has."""
    rng = random.Random(seed)
    picture = Image.new("RGB", (width, height))
    for y in range(height):
        for x in range(width):
            picture.putpixel((x, y), tuple(
                max(0, min(255, base + rng.randrange(-40, 41))) for base in
                (x * 255 // width, y * 255 // height, 128)))
    return picture


def png_kinds():
    """Every colour type at every bit depth it has, with tRNS, some
    interlaced."""
    rng = random.Random(7)
    kinds = {}
    for colour_type, depths in ((0, (1, 2, 4, 8, 16)), (2, (8, 16)),
                                (3, (1, 2, 4, 8)), (4, (8, 16)),
                                (6, (8, 16))):
        channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
        for depth in depths:
            # Interlacing is undone the same way for every kind: a few do.
            for interlaced in (False, True)[:2 if (colour_type, depth) in (
                    (0, 1), (3, 4), (6, 16)) else 1]:
                top = (1 << depth) - 1
                samples = [rng.randrange(top + 1)
                           for _ in range(WIDTH * HEIGHT * channels)]
                if depth == 16 and colour_type in (4, 6):
                    # Clear or opaque: a 16-bit opacity in between is laid
                    # over the background at 16 bits, which a PAM, read at
                    # 8, cannot show (fit_test.py checks that apart).
                    for at in range(channels - 1, len(samples), channels):
                        samples[at] = rng.choice((0, top))
                palette = transparency = None
                if colour_type == 3:
                    palette = [tuple(rng.randrange(256) for _ in range(3))
                               for _ in range(top + 1)]
                    transparency = bytes(rng.randrange(256)
                                         for _ in range(len(palette) // 2))
                name = "png-%d-%d%s" % (colour_type, depth,
                                        "-interlaced" if interlaced else "")
                data = images.png_samples(WIDTH, HEIGHT, depth, colour_type,
                                          samples, palette, transparency,
                                          interlaced)
                if depth == 16:
                    tuple_type = {0: "GRAYSCALE", 2: "RGB",
                                  4: "GRAYSCALE_ALPHA", 6: "RGB_ALPHA"}[
                        colour_type]
                    reference = pam(WIDTH, HEIGHT, tuple_type, 65535, samples)
                else:
                    reference = pillow_reference(data)
                kinds[name + ".png"] = (data, reference)
    # One colour of a grey and of an RGB picture made clear by tRNS.
    for colour_type, key in ((0, b"\0\x05"), (2, b"\0\x05\0\x06\0\x07")):
        channels = 1 if colour_type == 0 else 3
        samples = [rng.choice((5, 6, 7, 200)) for _ in
                   range(WIDTH * HEIGHT * channels)]
        data = images.png_samples(WIDTH, HEIGHT, 8, colour_type, samples,
                                  transparency=key)
        kinds["png-%d-trns.png" % colour_type] = (data,
                                                  pillow_reference(data))
    return kinds


def jpeg_kinds():
    kinds = {}
    picture = photo(WIDTH * 2, HEIGHT * 2, 3)
    for name, options in (("jpeg-420", {"subsampling": 2}),
                          ("jpeg-444", {"subsampling": 0}),
                          ("jpeg-progressive", {"progressive": True}),
                          ("jpeg-grey", {})):
        out = io.BytesIO()
        (picture.convert("L") if name == "jpeg-grey" else picture).save(
            out, "JPEG", quality=90, **options)
        kinds[name + ".jpg"] = (out.getvalue(),
                                pillow_reference(out.getvalue()))
    for orientation in range(1, 9):
        exif = Image.Exif()
        exif[0x0112] = orientation
        out = io.BytesIO()
        picture.save(out, "JPEG", quality=90, exif=exif.tobytes())
        kinds["jpeg-orientation-%d.jpg" % orientation] = (
            out.getvalue(), pillow_reference(out.getvalue()))
    return kinds


def gif_kinds():
    kinds = {}
    for name, height in (("gif", HEIGHT), ("gif-interlaced", 40)):
        picture = photo(WIDTH, height, 5).quantize(64)
        second = photo(WIDTH, height, 6).quantize(64)
        out = io.BytesIO()
        # The first frame is the picture; colour 3 in it is clear.
        picture.save(out, "GIF", transparency=3, interlace=True,
                     save_all=True, append_images=[second])
        kinds[name + ".gif"] = (out.getvalue(),
                                pillow_reference(out.getvalue()))
    return kinds


def main():
    folder = sys.argv[1]
    pairs = []
    for kinds in (png_kinds(), jpeg_kinds(), gif_kinds()):
        for name, (data, reference) in sorted(kinds.items()):
            reference_name = name.rsplit(".", 1)[0] + ".ref.pam"
            for file_name, content in ((name, data),
                                       (reference_name, reference)):
                with open(os.path.join(folder, file_name), "wb") as f:
                    f.write(content)
            pairs.append("%s %s\n" % (name, reference_name))
    # A CMYK JPEG, whose reference is ImageMagick's conversion of it.
    photo(WIDTH, HEIGHT, 9).convert("CMYK").save(
        os.path.join(folder, "cmyk.jpg"), "JPEG", quality=90)
    with open(os.path.join(folder, "pairs.txt"), "w") as f:
        f.writelines(pairs)


if __name__ == "__main__":
    main()
