/*
 * Finds the nearest entry by a full scan of the table.
 */
#include "sprite/palette.h"

#include <cstdlib>

int nearest_palette_index(int r, int g, int b) {
  // The largest possible sum, so a colour that far from every entry keeps index 0.
  int best = 3 * 255;
  int best_index = 0;
  for (int i = 0; i < 256; ++i) {
    const uint32_t rgb = palette[i].rgb;
    const int d = std::abs(b - static_cast<int>(rgb & 0xFF)) +
                  std::abs(g - static_cast<int>((rgb >> 8) & 0xFF)) +
                  std::abs(r - static_cast<int>((rgb >> 16) & 0xFF));
    if (d < best) {
      best = d;
      best_index = i;
    }
  }
  return best_index;
}
