#ifndef QUORVEL_INPUT_BITMAP_READER_H_
#define QUORVEL_INPUT_BITMAP_READER_H_

#include <cstdio>
#include <string>

#include "input/bitmap_format.h"

// The tool's own bitmap reader, for the kinds the image library reads
// wrongly or not at all. It can read every kind check_bitmap lets through.

// Decodes the pixels of the bitmap in (format as check_bitmap found it)
// into red, green and blue planes of format.width x format.height bytes,
// row 0 at the top, and its opacity into alpha (when not null) where the
// format has an alpha mask. Pixels that run-length data never sets take
// colour table entry 0. Never reads past the end of the file. Returns 0, or
// sets *err to the line for pixel data that turns out damaged (naming the
// file as name) and returns the exit status.
int decode_bitmap(std::FILE* in, const BitmapFormat& format,
                  const std::string& name, unsigned char* red,
                  unsigned char* green, unsigned char* blue,
                  unsigned char* alpha, std::string* err);

#endif  // QUORVEL_INPUT_BITMAP_READER_H_
