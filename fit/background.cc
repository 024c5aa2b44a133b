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
  // Interleaved, as the resize takes it.
  const size_t plane = static_cast<size_t>(image.width) * image.height;
  std::shared_ptr<unsigned char> pixels(new_big_array(3 * plane),
                                        delete_big_array);
  const unsigned char* const in[3] = {image.red, image.green, image.blue};
  const size_t step = image.step;
  for (int c = 0; c < 3; ++c) {
    const std::vector<unsigned char> table =
        laid_over(background >> (16 - 8 * c) & 0xFF);
    unsigned char* const out = pixels.get() + c;
    for (size_t i = 0; i < plane; ++i) {
      out[3 * i] = table[image.alpha[i * step] * 256 + in[c][i * step]];
    }
  }
  ImagePlanes laid;
  laid.width = image.width;
  laid.height = image.height;
  laid.red = pixels.get();
  laid.green = pixels.get() + 1;
  laid.blue = pixels.get() + 2;
  laid.step = 3;
  laid.pixels = pixels;
  return laid;
}
