#include "view/glyph_pattern.h"

#include <array>
#include <cstdint>

namespace {

// The 2 x 2 positions by row and column parity, in the order a glyph
// lights them: light shade takes the first, medium the first two, dark the
// first three. Light and medium share theirs: after a light shade's own
// pixel comes the one diagonal to it, beside no lit pixel.
constexpr int position_rank[2][2][2] = {
    {{0, 2}, {3, 1}},  // light and medium shade
    {{2, 0}, {1, 3}},  // dark shade
};

// Bayer's 8 x 8 ordered-dither matrix: each value's neighbours in the order
// lie as far apart as the matrix allows.
constexpr uint8_t bayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// The place of the pixel at picture column px, row py in the order the
// glyph lights its pixels: 0 first, up to 255.
int order(int shade, int64_t px, int64_t py) {
  const int rank = position_rank[shade == 2][py & 1][px & 1];
  return rank * 64 + bayer[(py >> 1) & 7][(px >> 1) & 7];
}

}  // namespace

GlyphPattern::GlyphPattern(int cell_width, int cell_height)
    : width_(cell_width),
      height_(cell_height),
      even_(cell_width % 2 == 0 && cell_height % 2 == 0) {
  if (!even_) return;
  for (int shade = 0; shade < 4; ++shade) fill(shade, 0, 0, &even_lit_[shade]);
}

const std::vector<unsigned char>& GlyphPattern::lit(
    int shade, int x, int y, std::vector<unsigned char>* scratch) const {
  if (even_) return even_lit_[shade];
  fill(shade, x, y, scratch);
  return *scratch;
}

void GlyphPattern::fill(int shade, int x, int y,
                        std::vector<unsigned char>* lit) const {
  const int count = width_ * height_;
  lit->assign(count, shade == 3 ? 1 : 0);
  if (shade == 3) return;
  const int64_t left = static_cast<int64_t>(x) * width_;
  const int64_t top = static_cast<int64_t>(y) * height_;
  if (even_) {
    // The glyph itself: an even cell holds whole 2 x 2 blocks.
    for (int dy = 0; dy < height_; ++dy) {
      for (int dx = 0; dx < width_; ++dx) {
        (*lit)[dy * width_ + dx] =
            position_rank[shade == 2][dy & 1][dx & 1] <= shade;
      }
    }
    return;
  }
  // The share, halves up, and the place in the order up to which it goes.
  const int wanted = ((shade + 1) * count * 2 + 4) / 8;
  std::array<int, 256> at_place = {};
  for (int dy = 0; dy < height_; ++dy) {
    for (int dx = 0; dx < width_; ++dx) {
      ++at_place[order(shade, left + dx, top + dy)];
    }
  }
  int below = 0;  // pixels before place
  int place = 0;
  while (place < 256 && below + at_place[place] <= wanted) {
    below += at_place[place++];
  }
  // Every pixel before place, then of place itself the first in the cell.
  int more = wanted - below;
  for (int dy = 0; dy < height_; ++dy) {
    for (int dx = 0; dx < width_; ++dx) {
      const int o = order(shade, left + dx, top + dy);
      if (o < place || (o == place && more-- > 0)) {
        (*lit)[dy * width_ + dx] = 1;
      }
    }
  }
}
