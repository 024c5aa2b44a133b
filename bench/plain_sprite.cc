// The sprite of one of the benchmark's 24-bit bitmaps by the plain scan of
// nearest_palette_index, for checking the tool's output byte for byte, and
// the time that scan takes.
//   plain_sprite IN.bmp OUT.spr

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "cells/sprite_format.h"
#include "sprite/map_image.h"
#include "sprite/palette.h"
#include "sprite/sprite_file.h"
#include "system/output_file.h"

namespace {

int read32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> file(std::istreambuf_iterator<char>(in), {});
  // Only what make_bitmaps writes: 24-bit, bottom-up, pixels at byte 54.
  if (file.size() < 54 || read32(&file[28]) % 65536 != 24) return 2;
  width = read32(&file[18]);
  height = read32(&file[22]);
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;

  const auto start = std::chrono::steady_clock::now();
  attribute_grid = new unsigned char*[height];
  shade_grid = new unsigned char*[height];
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = &file[54 + stride * (height - 1 - y)];
    attribute_grid[y] = new unsigned char[width];
    shade_grid[y] = new unsigned char[width];
    for (int x = 0; x < width; ++x) {
      const PaletteEntry& entry = palette[nearest_palette_index(
          row[3 * x + 2], row[3 * x + 1], row[3 * x])];
      attribute_grid[y][x] = entry.attribute;
      shade_grid[y][x] = entry.shade;
    }
  }
  const std::chrono::duration<double> took =
      std::chrono::steady_clock::now() - start;
  std::printf("%.3f\n", took.count());
  fill_sprite_buffer();
  return write_output_file(argv[2], sprite_buffer,
                           sprite_file_size(width, height)) == output_written
             ? 0
             : 1;
}
