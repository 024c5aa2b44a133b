#include "fit/background.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "cells/colour.h"
#include "system/big_array.h"

namespace {

// Every colour at every opacity over one channel of the background: a
// picture has millions of pixels, and a channel only 256 x 256 of these.
std::vector<unsigned char> laid_over(int background) {
  std::vector<unsigned char> table(256 * 256);
  const double under = linear_from_srgb(background);
  for (int a = 0; a < 256; ++a) {
    const double opacity = a / 255.0;
    for (int c = 0; c < 256; ++c) {
      table[a * 256 + c] = static_cast<unsigned char>(srgb_from_linear(
          linear_from_srgb(c) * opacity + under * (1 - opacity)));
    }
  }
  return table;
}

}  // namespace

ImagePlanes over_background(const ImagePlanes& image, uint32_t background) {
  if (image.alpha == nullptr) return image;
  const size_t plane = static_cast<size_t>(image.width) * image.height;
  std::shared_ptr<unsigned char> planes(new_big_array(3 * plane),
                                        delete_big_array);
  const unsigned char* const in[3] = {image.red, image.green, image.blue};
  for (int c = 0; c < 3; ++c) {
    const std::vector<unsigned char> table =
        laid_over(background >> (16 - 8 * c) & 0xFF);
    unsigned char* const out = planes.get() + c * plane;
    for (size_t i = 0; i < plane; ++i) {
      out[i] = table[image.alpha[i] * 256 + in[c][i]];
    }
  }
  ImagePlanes laid;
  laid.width = image.width;
  laid.height = image.height;
  laid.red = planes.get();
  laid.green = planes.get() + plane;
  laid.blue = planes.get() + 2 * plane;
  laid.pixels = planes;
  return laid;
}
