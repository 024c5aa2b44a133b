/*
 * Lays out one block for a picture's pixels and copies rows into and out of it, turned to the way
 * the picture is shown. The constructor sizes the block and points the planes into it; put_row and
 * get_row then find a row's pixels through the same pair, row_start and pixel_step, so a row is
 * read back from where it was put. That pair counts in pixels, and its callers multiply by a
 * pixel's bytes.
 */
#include "input/picture_rows.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "system/big_array.h"

namespace {

bool turned_sideways(int orientation) {
  return orientation >= 5 && orientation <= 8;
}

}  // namespace

PictureRows::PictureRows(int width, int height, int orientation, bool opacity,
                         int depth)
    : width_(width),
      height_(height),
      orientation_(orientation >= 1 && orientation <= 8 ? orientation : 1) {
  const int step = opacity ? 4 : 3;
  // A size_t at the head of the product below keeps all of it out of int, where 30000 x 30000
  // pixels of 3 samples, 2.7 billion, would overflow.
  const size_t bytes = depth == 16 ? 2 : 1;
  std::shared_ptr<unsigned char> pixels(
      new_big_array(bytes * step * static_cast<size_t>(width) * height),
      delete_big_array);
  unsigned char* const red = pixels.get();
  const bool sideways = turned_sideways(orientation_);
  planes_.width = sideways ? height : width;
  planes_.height = sideways ? width : height;
  planes_.red = red;
  planes_.green = red + bytes;
  planes_.blue = red + 2 * bytes;
  planes_.alpha = opacity ? red + 3 * bytes : nullptr;
  // Counted in samples, not bytes: 3 at depth 16 means 6 bytes to the next pixel.
  planes_.step = step;
  planes_.depth = depth == 16 ? 16 : 8;
  planes_.pixels = pixels;
}

// Stored pixel x of row y lands at row_start(y) + x * pixel_step(). For 4 x 3 pixels and
// orientation 6, shown 3 wide and 4 high, row 0 starts at 2 and steps by 3: 2, 5, 8, 11, the
// right-hand column downwards.
size_t PictureRows::row_start(int y) const {
  const size_t w = width_;
  const size_t h = height_;
  const size_t row = y;
  switch (orientation_) {
    case 2: return row * w + w - 1;
    case 3: return (h - 1 - row) * w + w - 1;
    case 4: return (h - 1 - row) * w;
    case 5: return row;
    case 6: return h - 1 - row;
    case 7: return (w - 1) * h + h - 1 - row;
    case 8: return (w - 1) * h + row;
    default: return row * w;
  }
}

// Sideways, the next pixel is a whole shown row away, and a shown row is then height_ pixels long.
// The result is signed because some orientations run a row backwards.
std::ptrdiff_t PictureRows::pixel_step() const {
  const std::ptrdiff_t h = height_;
  switch (orientation_) {
    case 2:
    case 3: return -1;
    case 5:
    case 6: return h;
    case 7:
    case 8: return -h;
    default: return 1;
  }
}

namespace {

// A sample as put_row takes it, into a plane's place, and back: one byte,
// or two high first into a uint16_t.
void put_sample(const unsigned char* from, int bytes, unsigned char* to) {
  if (bytes == 1) {
    *to = *from;
    return;
  }
  const uint16_t value = static_cast<uint16_t>(from[0] << 8 | from[1]);
  std::memcpy(to, &value, 2);
}

void get_sample(const unsigned char* from, int bytes, unsigned char* to) {
  if (bytes == 1) {
    *to = *from;
    return;
  }
  uint16_t value;
  std::memcpy(&value, from, 2);
  to[0] = static_cast<unsigned char>(value >> 8);
  to[1] = static_cast<unsigned char>(value);
}

}  // namespace

void PictureRows::put_row(int y, const unsigned char* samples, int channels) {
  // The pixels are written through the const pointer they are shown by.
  unsigned char* const pixels = const_cast<unsigned char*>(planes_.red);
  const int bytes = planes_.depth / 8;
  const bool grey = channels < 3;
  const bool has_opacity = channels == 2 || channels == 4;
  const bool opacity = planes_.alpha != nullptr;
  const std::ptrdiff_t size = planes_.step * bytes;
  const std::ptrdiff_t step = pixel_step() * size;
  // Full opacity at either depth: 255 from the first byte alone, 65535 from both, whatever the
  // byte order.
  const unsigned char opaque[2] = {255, 255};
  unsigned char* at = pixels + row_start(y) * size;
  for (int x = 0; x < width_; ++x, at += step, samples += channels * bytes) {
    put_sample(samples, bytes, at);
    put_sample(grey ? samples : samples + bytes, bytes, at + bytes);
    put_sample(grey ? samples : samples + 2 * bytes, bytes, at + 2 * bytes);
    if (opacity) {
      // The opacity is the last sample: index 1 of 2 channels, index 3 of 4.
      put_sample(has_opacity ? samples + (channels - 1) * bytes : opaque, bytes,
                 at + 3 * bytes);
    }
  }
}

// channels must be 3 or 4, whatever put_row was given: a grey row comes back as three equal
// samples. y is not checked against the height.
void PictureRows::get_row(int y, unsigned char* samples, int channels) const {
  const int bytes = planes_.depth / 8;
  const std::ptrdiff_t size = planes_.step * bytes;
  const std::ptrdiff_t step = pixel_step() * size;
  const unsigned char opaque[2] = {255, 255};
  const unsigned char* at = planes_.red + row_start(y) * size;
  for (int x = 0; x < width_; ++x, at += step, samples += channels * bytes) {
    for (int c = 0; c < 3; ++c) {
      get_sample(at + c * bytes, bytes, samples + c * bytes);
    }
    if (channels == 4) {
      if (planes_.alpha != nullptr) {
        get_sample(at + 3 * bytes, bytes, samples + 3 * bytes);
      } else {
        std::memcpy(samples + 3 * bytes, opaque, bytes);
      }
    }
  }
}
