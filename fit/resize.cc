#include "fit/resize.h"

#include <cstddef>
#include <cstdint>

#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace {

// One plane shrunk along the axes where the new size is smaller, with the
// box filter in linear light.
std::vector<unsigned char> shrink(const unsigned char* plane, int width,
                                  int height, int columns, int rows) {
  std::vector<unsigned char> out(static_cast<size_t>(columns) * rows);
  if (columns == width && rows == height) {
    out.assign(plane, plane + out.size());
    return out;
  }
  stbir_resize_uint8_generic(plane, width, height, width, out.data(), columns,
                             rows, columns, 1, STBIR_ALPHA_CHANNEL_NONE, 0,
                             STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                             STBIR_COLORSPACE_SRGB, nullptr);
  return out;
}

// Where new pixel i of count takes its old one from, of length: the one
// under its centre.
int nearest(int i, int count, int length) {
  return static_cast<int>((2 * static_cast<int64_t>(i) + 1) * length /
                          (2 * static_cast<int64_t>(count)));
}

// A plane grown to columns x rows by repeating the nearest pixel.
std::vector<unsigned char> grow(const std::vector<unsigned char>& plane,
                                int width, int height, int columns, int rows) {
  if (columns == width && rows == height) return plane;
  std::vector<unsigned char> out(static_cast<size_t>(columns) * rows);
  std::vector<int> from_x(columns);
  for (int x = 0; x < columns; ++x) from_x[x] = nearest(x, columns, width);
  for (int y = 0; y < rows; ++y) {
    const unsigned char* in =
        plane.data() + static_cast<size_t>(nearest(y, rows, height)) * width;
    unsigned char* row = out.data() + static_cast<size_t>(y) * columns;
    for (int x = 0; x < columns; ++x) row[x] = in[from_x[x]];
  }
  return out;
}

}  // namespace

Picture resize_picture(const ImagePlanes& image, int columns, int rows) {
  // Shrink first: it averages over old pixels, growing only repeats them.
  const int shrunk_columns = columns < image.width ? columns : image.width;
  const int shrunk_rows = rows < image.height ? rows : image.height;
  const auto resized = [&](const unsigned char* plane) {
    return grow(
        shrink(plane, image.width, image.height, shrunk_columns, shrunk_rows),
        shrunk_columns, shrunk_rows, columns, rows);
  };
  Picture picture;
  picture.width = columns;
  picture.height = rows;
  picture.red = resized(image.red);
  // A grey image has one plane for all three.
  picture.green = image.green == image.red ? picture.red : resized(image.green);
  picture.blue = image.blue == image.red ? picture.red : resized(image.blue);
  return picture;
}
