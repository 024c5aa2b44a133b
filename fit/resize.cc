#include "fit/resize.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#include "system/big_array.h"
#include "system/side_by_side.h"

#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace {

// How many bands of rows are shrunk side by side.
constexpr int resize_bands = 8;

struct ArrayDeleter {
  void operator()(unsigned char* array) const { delete_big_array(array); }
};
using BigArray = std::unique_ptr<unsigned char, ArrayDeleter>;

// The three planes shrunk along the axes where the new size is smaller,
// with stb's box filter in linear light, as planes again. stb is given the
// pixels interleaved, one call for all three channels: per plane its work
// on each pixel's edges and weights was done three times over.
void shrink(const ImagePlanes& image, int columns, int rows,
            std::vector<unsigned char> planes[3]) {
  const size_t count = static_cast<size_t>(image.width) * image.height;
  const size_t shrunk = static_cast<size_t>(columns) * rows;
  const unsigned char* const in[3] = {image.red, image.green, image.blue};
  for (int c = 0; c < 3; ++c) planes[c].resize(shrunk);
  if (columns == image.width && rows == image.height) {
    for (int c = 0; c < 3; ++c) planes[c].assign(in[c], in[c] + count);
    return;
  }
  // Not vectors: zero-filling the picture's size costs more than this.
  BigArray interleaved(new_big_array(3 * count));
  for (size_t i = 0; i < count; ++i) {
    for (int c = 0; c < 3; ++c) interleaved.get()[3 * i + c] = in[c][i];
  }
  BigArray out(new_big_array(3 * shrunk));
  // Bands of rows side by side, each the region of the picture its rows
  // cover. Always as many bands, whatever the processors, so that every
  // machine writes the same bytes.
  const int bands = rows < resize_bands ? rows : resize_bands;
  side_by_side(bands, [&](int first, int end) {
    for (int band = first; band < end; ++band) {
      const int top =
          static_cast<int>(static_cast<int64_t>(rows) * band / bands);
      const int bottom =
          static_cast<int>(static_cast<int64_t>(rows) * (band + 1) / bands);
      stbir_resize_region(
          interleaved.get(), image.width, image.height, 3 * image.width,
          out.get() + 3 * static_cast<size_t>(top) * columns, columns,
          bottom - top, 3 * columns, STBIR_TYPE_UINT8, 3,
          STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP,
          STBIR_FILTER_BOX, STBIR_FILTER_BOX, STBIR_COLORSPACE_SRGB, nullptr,
          0.0f, static_cast<float>(top) / rows, 1.0f,
          static_cast<float>(bottom) / rows);
    }
  });
  for (size_t i = 0; i < shrunk; ++i) {
    for (int c = 0; c < 3; ++c) planes[c][i] = out.get()[3 * i + c];
  }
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
  std::vector<unsigned char> shrunk[3];
  shrink(image, shrunk_columns, shrunk_rows, shrunk);
  Picture picture;
  picture.width = columns;
  picture.height = rows;
  picture.red = grow(shrunk[0], shrunk_columns, shrunk_rows, columns, rows);
  picture.green = grow(shrunk[1], shrunk_columns, shrunk_rows, columns, rows);
  picture.blue = grow(shrunk[2], shrunk_columns, shrunk_rows, columns, rows);
  return picture;
}
