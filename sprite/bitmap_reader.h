#ifndef QUORVEL_SPRITE_BITMAP_READER_H_
#define QUORVEL_SPRITE_BITMAP_READER_H_

#include <istream>
#include <string>

#include "sprite/bitmap_format.h"

// The tool's own bitmap reader, for the kinds the image library reads
// wrongly or not at all. It can read every kind check_bitmap lets through.

// Decodes the pixels of the bitmap in (format as check_bitmap found it)
// into red, green and blue planes of format.width x format.height bytes,
// row 0 at the top. Pixels that run-length data never sets take colour
// table entry 0. Returns false with *damage set to what is wrong, worded
// for the error line, when the pixel data turns out damaged; never reads
// past the end of the file.
bool decode_bitmap(std::istream& in, const BitmapFormat& format,
                   unsigned char* red, unsigned char* green,
                   unsigned char* blue, std::string* damage);

// Decodes the bitmap at path and maps its pixels into the grids, as
// map_image does with the library's. Returns 0, or prints the error line
// (naming the file as name) and returns the exit status.
int read_bitmap(const char* path, const char* name,
                const BitmapFormat& format);

#endif  // QUORVEL_SPRITE_BITMAP_READER_H_
