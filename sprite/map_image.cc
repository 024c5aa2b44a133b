#include "sprite/map_image.h"

#include <cstddef>
#include <string>

// The one file that includes the library: it is large and slow to compile.
#include <CImg.h>

#include "sprite/error_line.h"
#include "sprite/palette.h"

int width = 0;
int height = 0;
unsigned char** attribute_grid = nullptr;
unsigned char** shade_grid = nullptr;

namespace {

unsigned char** new_grid(int rows, int columns) {
  unsigned char** grid = new unsigned char*[rows];
  for (int y = 0; y < rows; ++y) grid[y] = new unsigned char[columns];
  return grid;
}

}  // namespace

void map_image(const char* path) {
  cimg_library::CImg<unsigned char> image;
  try {
    image.assign(path);
  } catch (const cimg_library::CImgException& e) {
    // Several readers throw while they have switched the library's own
    // messages off, and leave them off: the library has then said nothing.
    if (cimg_library::cimg::exception_mode() == 0) {
      const std::string message =
          std::string("The image cannot be read: ") + e.what();
      print_error_line(message.c_str());
    }
    throw;
  }

  width = image.width();
  height = image.height();
  if (width > max_sprite_side || height > max_sprite_side) return;
  attribute_grid = new_grid(height, width);
  shade_grid = new_grid(height, width);
  if (width == 0 || height == 0) return;

  // Planes: channel c starts c * width * height * depth values in. An image
  // with fewer than three channels is grey: channel 0 stands for all three.
  const size_t plane = image.size() / image.spectrum();
  const unsigned char* red = image.data();
  const unsigned char* green = image.spectrum() >= 3 ? red + plane : red;
  const unsigned char* blue = image.spectrum() >= 3 ? red + 2 * plane : red;
  for (int y = 0; y < height; ++y) {
    const size_t row = static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const PaletteEntry& entry = palette[nearest_palette_index(
          red[row + x], green[row + x], blue[row + x])];
      attribute_grid[y][x] = entry.attribute;
      shade_grid[y][x] = entry.shade;
    }
  }
}
