#include "input/picture_rows.h"

#include <cstddef>
#include <memory>

#include "system/big_array.h"

namespace {

bool turned_sideways(int orientation) {
  return orientation >= 5 && orientation <= 8;
}

}  // namespace

PictureRows::PictureRows(int width, int height, int orientation, bool opacity)
    : width_(width),
      height_(height),
      orientation_(orientation >= 1 && orientation <= 8 ? orientation : 1) {
  const size_t plane = static_cast<size_t>(width) * height;
  std::shared_ptr<unsigned char> pixels(
      new_big_array((opacity ? 4 : 3) * plane), delete_big_array);
  unsigned char* const red = pixels.get();
  const bool sideways = turned_sideways(orientation_);
  planes_.width = sideways ? height : width;
  planes_.height = sideways ? width : height;
  planes_.red = red;
  planes_.green = red + plane;
  planes_.blue = red + 2 * plane;
  planes_.alpha = opacity ? red + 3 * plane : nullptr;
  planes_.pixels = pixels;
}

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

void PictureRows::put_row(int y, const unsigned char* samples, int channels) {
  // The planes are written through the const pointers they are shown by.
  unsigned char* red = const_cast<unsigned char*>(planes_.red);
  unsigned char* green = const_cast<unsigned char*>(planes_.green);
  unsigned char* blue = const_cast<unsigned char*>(planes_.blue);
  unsigned char* alpha = const_cast<unsigned char*>(planes_.alpha);
  const bool grey = channels < 3;
  const bool has_opacity = channels == 2 || channels == 4;
  const std::ptrdiff_t step = pixel_step();
  std::ptrdiff_t at = static_cast<std::ptrdiff_t>(row_start(y));
  for (int x = 0; x < width_; ++x, at += step, samples += channels) {
    red[at] = samples[0];
    green[at] = grey ? samples[0] : samples[1];
    blue[at] = grey ? samples[0] : samples[2];
    if (alpha != nullptr) alpha[at] = has_opacity ? samples[channels - 1] : 255;
  }
}

void PictureRows::get_row(int y, unsigned char* samples, int channels) const {
  const std::ptrdiff_t step = pixel_step();
  std::ptrdiff_t at = static_cast<std::ptrdiff_t>(row_start(y));
  for (int x = 0; x < width_; ++x, at += step, samples += channels) {
    samples[0] = planes_.red[at];
    samples[1] = planes_.green[at];
    samples[2] = planes_.blue[at];
    if (channels == 4) {
      samples[3] = planes_.alpha != nullptr ? planes_.alpha[at] : 255;
    }
  }
}
