#include "sprite/map_image.h"

#include <cstddef>
#include <string>

#include "input/image_input.h"
#include "sprite/palette_search.h"
#include "system/big_array.h"
#include "system/exit_status.h"

int width = 0;
int height = 0;
unsigned char** attribute_grid = nullptr;
unsigned char** shade_grid = nullptr;

namespace {

// Three bytes a pixel for the decoded image and two for the grids, then
// the grids and four bytes a pixel for the sprite.
constexpr uint64_t bytes_per_pixel = 6;

// An array of row arrays, the rows laid end to end in one big array.
unsigned char** new_grid(int rows, int columns) {
  unsigned char** grid = new unsigned char*[rows];
  if (rows == 0) return grid;
  unsigned char* cells =
      new_big_array(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  for (int y = 0; y < rows; ++y) {
    grid[y] = cells + static_cast<size_t>(y) * columns;
  }
  return grid;
}

}  // namespace

void map_planes(const unsigned char* red, const unsigned char* green,
                const unsigned char* blue, int columns, int rows) {
  width = columns;
  height = rows;
  attribute_grid = new_grid(height, width);
  shade_grid = new_grid(height, width);
  for (int y = 0; y < height; ++y) {
    const size_t row = static_cast<size_t>(y) * width;
    map_pixels(red + row, green + row, blue + row, width, attribute_grid[y],
               shade_grid[y]);
  }
}

int map_image(const char* path, std::string* err) {
  ImagePlanes image;
  const int status =
      read_image(path, bytes_per_pixel, reading_stored, &image, err);
  if (status != exit_success) return status;
  // The decoded image goes once the grids hold its mapping.
  map_planes(image.red, image.green, image.blue, image.width, image.height);
  return exit_success;
}
