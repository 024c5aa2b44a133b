#include "fit/background.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Interleaved red, green and blue samples of depth bits (the resize takes
// them so) as the image's planes.
ImagePlanes interleaved(std::shared_ptr<unsigned char> pixels, int width,
                        int height, int depth) {
  const int bytes = depth / 8;
  ImagePlanes image;
  image.width = width;
  image.height = height;
  image.red = pixels.get();
  image.green = pixels.get() + bytes;
  image.blue = pixels.get() + 2 * bytes;
  image.step = 3;
  image.depth = depth;
  image.pixels = pixels;
  return image;
}

// The same for 16-bit samples, kept at 16 bits for the resize: the table
// would be 2^32 entries, so each pixel is worked out.
ImagePlanes over_background_16(const ImagePlanes& image, uint32_t background) {
  const size_t plane = static_cast<size_t>(image.width) * image.height;
  std::shared_ptr<unsigned char> pixels(new_big_array(6 * plane),
                                        delete_big_array);
  std::vector<double> light(65536);
  for (int v = 0; v < 65536; ++v) {
    light[v] = linear_from_srgb_value(v / 65535.0);
  }
  const unsigned char* const in[3] = {image.red, image.green, image.blue};
  for (int c = 0; c < 3; ++c) {
    const double under = linear_from_srgb(background >> (16 - 8 * c) & 0xFF);
    unsigned char* const out = pixels.get() + 2 * c;
    for (size_t i = 0; i < plane; ++i) {
      const double opacity = sample_at(image, image.alpha, i) / 65535.0;
      const double mixed =
          light[sample_at(image, in[c], i)] * opacity + under * (1 - opacity);
      const uint16_t value = static_cast<uint16_t>(
          std::floor(srgb_value_from_linear(mixed) * 65535 + 0.5));
      std::memcpy(out + 6 * i, &value, 2);
    }
  }
  return interleaved(pixels, image.width, image.height, 16);
}

}  // namespace

ImagePlanes over_background(const ImagePlanes& image, uint32_t background) {
  if (image.alpha == nullptr) return image;
  if (image.depth == 16) return over_background_16(image, background);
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
  return interleaved(pixels, image.width, image.height, 8);
}
