#ifndef QUORVEL_INPUT_BITMAP_FORMAT_H_
#define QUORVEL_INPUT_BITMAP_FORMAT_H_

#include <cstdint>

// Who decodes a bitmap the checks let through: the image library, for the
// kinds it reads right, or the tool's own reader for the rest.
enum BitmapReader { read_by_library, read_by_tool };

// How the pixel data is stored.
enum BitmapCoding {
  indexed_pixels,  // 1, 2, 4 or 8 bits: colour table indices
  masked_pixels,   // 16 or 32 bits: channels under bit masks
  bgr_pixels,      // 24 bits: blue, green, red bytes
  rle8_pixels,     // 8-bit run-length encoded
  rle4_pixels      // 4-bit run-length encoded
};

// What the checks learnt from a bitmap's headers: everything a reader needs
// to decode its pixels, every claim already checked against the file's size.
struct BitmapFormat {
  BitmapReader reader = read_by_library;
  bool is_bitmap = false;  // the file begins with "BM"
  int width = 0;
  int height = 0;  // rows, whichever way they run
  bool top_down = false;
  int bits = 0;
  BitmapCoding coding = indexed_pixels;
  uint32_t masks[3] = {};    // red, green, blue, for masked_pixels
  uint32_t alpha_mask = 0;   // where masked pixels hold their opacity, if any
  int colours = 0;           // usable colour table entries
  uint32_t table[256] = {};  // 0x00RRGGBB
  uint64_t pixel_offset = 0;
  uint64_t stride = 0;  // bytes in a stored row, for uncompressed pixels
};

#endif  // QUORVEL_INPUT_BITMAP_FORMAT_H_
