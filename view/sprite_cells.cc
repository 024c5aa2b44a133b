#include "view/sprite_cells.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "system/big_array.h"

namespace fs = std::filesystem;

namespace {

// The glyph bytes the converter writes for the four shades.
int shade_of(unsigned char glyph) {
  switch (glyph) {
    case 0x91: return 0;
    case 0x92: return 1;
    case 0x93: return 2;
    case 0x88: return 3;
    default: return -1;
  }
}

}  // namespace

bool read_sprite(const char* path, SpriteCells* cells, std::string* error) {
  const std::string name(path);
  const fs::path file = fs::u8path(path);
  std::error_code failure;
  // A pipe or a device could keep the read waiting forever.
  if (!fs::is_regular_file(file, failure)) {
    *error = name + " cannot be read.";
    return false;
  }
  const uint64_t size = fs::file_size(file, failure);
  std::ifstream in(file, std::ios::binary);
  if (failure || !in.is_open()) {
    *error = name + " cannot be read.";
    return false;
  }
  unsigned char header[4];
  if (size < 4 || !in.read(reinterpret_cast<char*>(header), 4)) {
    *error = name + " is too short for a sprite: it has " +
             std::to_string(size) + " bytes, and a sprite's header alone " +
             "has 4.";
    return false;
  }
  const int width = header[0] | header[1] << 8;
  const int height = header[2] | header[3] << 8;
  const uint64_t count = static_cast<uint64_t>(width) * height;
  const uint64_t expected = 4 + 4 * count;
  const std::string dimensions =
      std::to_string(width) + " x " + std::to_string(height) + " cells";
  if (size < expected) {
    *error = name + " is cut short: its header says " + dimensions +
             ", which take " + std::to_string(expected) + " bytes, but it has " +
             std::to_string(size) + ".";
    return false;
  }
  if (size > expected) {
    *error = name + " has " + std::to_string(size - expected) +
             " bytes left over after its " + dimensions + ".";
    return false;
  }
  if (!memory_available(6 * count)) {
    *error = "Not enough memory to show the sprite.";
    return false;
  }
  cells->width = width;
  cells->height = height;
  cells->attribute.resize(count);
  cells->shade.resize(count);
  std::vector<unsigned char> row(4 * static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    if (!in.read(reinterpret_cast<char*>(row.data()), row.size())) {
      *error = name + " cannot be read.";
      return false;
    }
    for (int x = 0; x < width; ++x) {
      const unsigned char* cell = &row[4 * static_cast<size_t>(x)];
      const int shade = shade_of(cell[0]);
      if (shade < 0 || cell[1] != '%' || cell[3] != 0) {
        *error = name + " is not a sprite: its cell at row " +
                 std::to_string(y) + ", column " + std::to_string(x) +
                 " (counted from 0 at the top left) is not a shade glyph, "
                 "\"%\", an attribute and 0.";
        return false;
      }
      const size_t at = static_cast<size_t>(y) * width + x;
      cells->shade[at] = static_cast<unsigned char>(shade);
      cells->attribute[at] = cell[2];
    }
  }
  return true;
}
