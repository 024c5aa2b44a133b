#ifndef QUORVEL_INPUT_BITMAP_GUARD_H_
#define QUORVEL_INPUT_BITMAP_GUARD_H_

#include <cstdint>
#include <cstdio>
#include <string>

#include "input/bitmap_format.h"
#include "input/side_limit.h"

// Checks a bitmap (in is open at its start, which is "BM"; file_size is the
// file's real size) before anything decodes it: on damaged headers the
// image library crashes, hangs or asks for gigabytes, and some valid kinds
// it decodes wrongly without a word. Reads the headers and the colour table.
// Returns 0 when the file can be read and fills *format, which also says
// whether the library or the tool's own reader is to decode it; otherwise
// sets *err to the line (naming the file as name) and returns the exit
// status: 1 for an image with a side over max_side, 2 for a damaged file or
// a kind that is refused.
int check_bitmap(std::FILE* in, uint64_t file_size, const std::string& name,
                 std::string* err, BitmapFormat* format,
                 int max_side = max_sprite_side);

#endif  // QUORVEL_INPUT_BITMAP_GUARD_H_
