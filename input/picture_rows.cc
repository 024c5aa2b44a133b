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
  const int step = opacity ? 4 : 3;
  std::shared_ptr<unsigned char> pixels(
      new_big_array(step * static_cast<size_t>(width) * height),
      delete_big_array);
  unsigned char* const red = pixels.get();
  const bool sideways = turned_sideways(orientation_);
  planes_.width = sideways ? height : width;
  planes_.height = sideways ? width : height;
  planes_.red = red;
  planes_.green = red + 1;
  planes_.blue = red + 2;
  planes_.alpha = opacity ? red + 3 : nullptr;
  planes_.step = step;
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
  // The pixels are written through the const pointer they are shown by.
  unsigned char* const pixels = const_cast<unsigned char*>(planes_.red);
  const bool grey = channels < 3;
  const bool has_opacity = channels == 2 || channels == 4;
  const bool opacity = planes_.alpha != nullptr;
  const std::ptrdiff_t size = planes_.step;
  const std::ptrdiff_t step = pixel_step() * size;
  unsigned char* at = pixels + row_start(y) * size;
  for (int x = 0; x < width_; ++x, at += step, samples += channels) {
    at[0] = samples[0];
    at[1] = grey ? samples[0] : samples[1];
    at[2] = grey ? samples[0] : samples[2];
    if (opacity) at[3] = has_opacity ? samples[channels - 1] : 255;
  }
}

void PictureRows::get_row(int y, unsigned char* samples, int channels) const {
  const std::ptrdiff_t size = planes_.step;
  const std::ptrdiff_t step = pixel_step() * size;
  const unsigned char* at = planes_.red + row_start(y) * size;
  for (int x = 0; x < width_; ++x, at += step, samples += channels) {
    samples[0] = at[0];
    samples[1] = at[1];
    samples[2] = at[2];
    if (channels == 4) samples[3] = planes_.alpha != nullptr ? at[3] : 255;
  }
}
