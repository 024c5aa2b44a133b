#include "sprite/read_image.h"

#include <cstdint>

#include "sprite/big_array.h"
#include "sprite/bitmap_format.h"
#include "sprite/bitmap_reader.h"
#include "sprite/error_line.h"
#include "sprite/input_check.h"
#include "sprite/map_image.h"

int read_image(const char* path) {
  BitmapFormat bitmap;
  const int refused = check_input(path, &bitmap);
  if (refused != 0) return refused;
  if (bitmap.is_bitmap) {
    // Three bytes a pixel for the decoded picture and two for the grids,
    // then the grids and four bytes a pixel for the sprite. A run-length
    // bitmap of a few bytes can claim 65535 x 65535 pixels.
    const uint64_t pixels = static_cast<uint64_t>(bitmap.width) * bitmap.height;
    if (!memory_available(6 * pixels)) {
      print_error_line("Not enough memory to convert the image.");
      return 2;
    }
  }
  if (bitmap.reader == read_by_tool) return read_bitmap(path, bitmap);
  map_image(path);
  return 0;
}
