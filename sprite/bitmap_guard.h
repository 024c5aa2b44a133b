#ifndef QUORVEL_SPRITE_BITMAP_GUARD_H_
#define QUORVEL_SPRITE_BITMAP_GUARD_H_

#include <cstdint>
#include <istream>
#include <string>

// Checks a bitmap (in starts with "BM"; file_size is the file's real size)
// before the image library sees it: on damaged headers the library crashes,
// hangs or asks for gigabytes, and some valid kinds it decodes wrongly
// without a word. Reads the headers and, for run-length-encoded pixels, the
// pixel data. Returns 0 when the library reads the file right; otherwise
// sets *message to the error line's text (naming the file as name) and
// returns the exit status: 1 for an image too large for a sprite, 2 for a
// damaged file or a kind that is refused.
int check_bitmap(std::istream& in, uint64_t file_size, const std::string& name,
                 std::string* message);

#endif  // QUORVEL_SPRITE_BITMAP_GUARD_H_
