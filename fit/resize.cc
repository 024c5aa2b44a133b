#include "fit/resize.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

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

// Room for three planes of columns x rows, and where each starts.
ImagePlanes new_planes(int columns, int rows, unsigned char* planes[3]) {
  const size_t count = static_cast<size_t>(columns) * rows;
  std::shared_ptr<unsigned char> block(new_big_array(3 * count),
                                       delete_big_array);
  for (int c = 0; c < 3; ++c) planes[c] = block.get() + c * count;
  ImagePlanes image;
  image.width = columns;
  image.height = rows;
  image.red = planes[0];
  image.green = planes[1];
  image.blue = planes[2];
  image.pixels = block;
  return image;
}

// A sample at depth bits as 8 bits, rounded.
unsigned char eight_bits(unsigned sample, int depth) {
  return static_cast<unsigned char>(depth == 16 ? (sample * 255 + 32767) / 65535
                                                : sample);
}

// The three planes shrunk along the axes where the new size is smaller,
// with stb's box filter in linear light, as planes again. stb is given the
// pixels interleaved, one call for all three channels: per plane its work
// on each pixel's edges and weights was done three times over. 16-bit
// samples are averaged at 16 bits, and only the averages rounded to 8.
ImagePlanes shrink(const ImagePlanes& image, int columns, int rows) {
  if (columns == image.width && rows == image.height) return image;
  const size_t count = static_cast<size_t>(image.width) * image.height;
  const size_t shrunk = static_cast<size_t>(columns) * rows;
  const unsigned char* const in[3] = {image.red, image.green, image.blue};
  const size_t bytes = image.depth == 16 ? 2 : 1;
  // Pixels a decoder wrote interleaved are taken as they are; planes apart
  // are interleaved into an array of the picture's size. Not a vector:
  // zero-filling that costs more than this.
  BigArray copy;
  const unsigned char* interleaved = image.red;
  if (image.step != 3 || image.green != image.red + bytes ||
      image.blue != image.red + 2 * bytes) {
    copy.reset(new_big_array(3 * bytes * count));
    for (size_t i = 0; i < count; ++i) {
      for (int c = 0; c < 3; ++c) {
        if (bytes == 1) {
          copy.get()[3 * i + c] = in[c][i * image.step];
        } else {
          const uint16_t value =
              static_cast<uint16_t>(sample_at(image, in[c], i));
          std::memcpy(copy.get() + 2 * (3 * i + c), &value, 2);
        }
      }
    }
    interleaved = copy.get();
  }
  BigArray out(new_big_array(3 * bytes * shrunk));
  const stbir_datatype type = bytes == 2 ? STBIR_TYPE_UINT16 : STBIR_TYPE_UINT8;
  const int in_stride = static_cast<int>(3 * bytes) * image.width;
  const int out_stride = static_cast<int>(3 * bytes) * columns;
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
      stbir_resize_region(interleaved, image.width, image.height, in_stride,
                          out.get() + static_cast<size_t>(top) * out_stride,
                          columns, bottom - top, out_stride, type, 3,
                          STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP,
                          STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_FILTER_BOX,
                          STBIR_COLORSPACE_SRGB, nullptr, 0.0f,
                          static_cast<float>(top) / rows, 1.0f,
                          static_cast<float>(bottom) / rows);
    }
  });
  unsigned char* planes[3];
  ImagePlanes result = new_planes(columns, rows, planes);
  for (size_t i = 0; i < shrunk; ++i) {
    for (int c = 0; c < 3; ++c) {
      if (bytes == 1) {
        planes[c][i] = out.get()[3 * i + c];
      } else {
        uint16_t value;
        std::memcpy(&value, out.get() + 2 * (3 * i + c), 2);
        planes[c][i] = eight_bits(value, 16);
      }
    }
  }
  return result;
}

// Where new pixel i of count takes its old one from, of length: the one
// under its centre.
int nearest(int i, int count, int length) {
  return static_cast<int>((2 * static_cast<int64_t>(i) + 1) * length /
                          (2 * static_cast<int64_t>(count)));
}

// The planes grown to columns x rows by repeating the nearest pixel.
ImagePlanes grow(const ImagePlanes& image, int columns, int rows) {
  if (columns == image.width && rows == image.height) return image;
  unsigned char* planes[3];
  ImagePlanes result = new_planes(columns, rows, planes);
  const unsigned char* const in[3] = {image.red, image.green, image.blue};
  std::vector<int> from_x(columns);
  for (int x = 0; x < columns; ++x)
    from_x[x] = nearest(x, columns, image.width);
  for (int y = 0; y < rows; ++y) {
    const size_t from_row =
        static_cast<size_t>(nearest(y, rows, image.height)) * image.width;
    const size_t row = static_cast<size_t>(y) * columns;
    for (int c = 0; c < 3; ++c) {
      for (int x = 0; x < columns; ++x) {
        planes[c][row + x] = eight_bits(
            sample_at(image, in[c], from_row + from_x[x]), image.depth);
      }
    }
  }
  return result;
}

}  // namespace

// The image as 8-bit planes apart (step 1).
ImagePlanes apart(const ImagePlanes& image) {
  if (image.step == 1 && image.depth == 8) return image;
  unsigned char* planes[3];
  ImagePlanes result = new_planes(image.width, image.height, planes);
  const unsigned char* const in[3] = {image.red, image.green, image.blue};
  const size_t count = static_cast<size_t>(image.width) * image.height;
  for (int c = 0; c < 3; ++c) {
    for (size_t i = 0; i < count; ++i) {
      planes[c][i] = eight_bits(sample_at(image, in[c], i), image.depth);
    }
  }
  return result;
}

ImagePlanes resize_picture(const ImagePlanes& image, int columns, int rows) {
  ImagePlanes opaque = image;
  opaque.alpha = nullptr;
  // Shrink first: it averages over old pixels, growing only repeats them.
  const int shrunk_columns = columns < image.width ? columns : image.width;
  const int shrunk_rows = rows < image.height ? rows : image.height;
  return apart(
      grow(shrink(opaque, shrunk_columns, shrunk_rows), columns, rows));
}
