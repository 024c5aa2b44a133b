/*
 * Loads a sprite file into two parallel arrays, one of shades and one of attributes, both stored
 * row after row. The checks run before the costly work: the kind of file, then its size against
 * what the header's width and height call for, then memory, and after that the cells themselves,
 * one row at a time. The caller's cells stay untouched until the seek to the first cell succeeds,
 * but a later failure leaves them partly filled, so they count only when the result is true.
 */
#include "view/sprite_cells.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "sprite/sprite_format.h"
#include "system/big_array.h"
#include "system/input_file.h"

namespace fs = std::filesystem;

namespace {

// The line for a file that cannot be opened or read, with the system's
// reason where it gave one.
std::string cannot_read(const std::string& name) {
  // Taken before any string is built, since an allocation could change errno. Callers set errno to
  // 0 ahead of their I/O, so that 0 here means no reason was given.
  const int reason = errno;
  if (reason == 0) return name + " cannot be read.";
  return name + " cannot be read: " + std::strerror(reason) + ".";
}

// A bitmap's file header: "BM", then its own size in 32 bits.
bool is_bitmap_header(const unsigned char* header, uint64_t size) {
  // The top byte is widened to unsigned first: as an int, a byte of 128 or more shifted by 24
  // would not fit.
  const uint32_t claimed = header[2] | header[3] << 8 | header[4] << 16 |
                           static_cast<uint32_t>(header[5]) << 24;
  return header[0] == 'B' && header[1] == 'M' && claimed == size;
}

}  // namespace

bool read_sprite(const char* path, SpriteCells* cells, std::string* error) {
  const std::string name(path);
  const fs::path file = fs::u8path(path);
  std::error_code failure;
  const fs::file_status status = fs::status(file, failure);
  // A pipe or a device could keep the read waiting forever.
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    *error = name + " is not a regular file.";
    return false;
  }
  errno = 0;
  InputFile in(open_for_reading(file));
  if (!in) {
    *error = cannot_read(name);
    return false;
  }
  const uint64_t size = fs::file_size(file, failure);
  if (failure) {
    *error = name + " cannot be read: " + failure.message() + ".";
    return false;
  }
  unsigned char header[6];
  // Four bytes hold the width and height; the two more complete the size field that the bitmap
  // check reads.
  const size_t head = std::fread(header, 1, size < 6 ? size : 6, in.get());
  if (head < 4) {
    *error = size < 4 ? name + " is too short for a sprite: it has " +
                            std::to_string(size) + " bytes, and a sprite's " +
                            "header alone has 4."
                      : cannot_read(name);
    return false;
  }
  const int width = header[0] | header[1] << 8;
  const int height = header[2] | header[3] << 8;
  // Widened before multiplying, as 65535 x 65535 overflows an int.
  const uint64_t count = static_cast<uint64_t>(width) * height;
  const uint64_t expected = sprite_file_size(width, height);
  // Tried before the size complaints, which would mislead here: "BM" read as a width is 66 + 77 *
  // 256 = 19778. A file whose size fits its sprite header is never taken for a bitmap, and head ==
  // 6 ensures that all the bytes looked at were read.
  if (size != expected && head == 6 && is_bitmap_header(header, size)) {
    *error = name +
             " is a bitmap, not a sprite: convert it with quorvel "
             "first.";
    return false;
  }
  const std::string dimensions =
      std::to_string(width) + " x " + std::to_string(height) + " cells";
  if (size < expected) {
    *error = name + " is cut short: its header says " + dimensions +
             ", which take " + std::to_string(expected) +
             " bytes, but it has " + std::to_string(size) + ".";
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
  errno = 0;
  // The header read may have gone two bytes into the first cell, so the position is set back.
  if (std::fseek(in.get(), static_cast<long>(sprite_header_size), SEEK_SET) !=
      0) {
    *error = cannot_read(name);
    return false;
  }
  cells->width = width;
  cells->height = height;
  cells->attribute.resize(count);
  cells->shade.resize(count);
  std::vector<unsigned char> row(sprite_cell_size * width);
  for (int y = 0; y < height; ++y) {
    errno = 0;
    // The size was right earlier, so a short count means the read failed or the file has since
    // changed. At width 0 both counts are 0 and the row passes.
    if (std::fread(row.data(), 1, row.size(), in.get()) != row.size()) {
      *error = cannot_read(name);
      return false;
    }
    for (int x = 0; x < width; ++x) {
      const unsigned char* cell = &row[sprite_cell_size * x];
      const int shade = shade_of_glyph(cell[0]);
      if (shade < 0 || cell[1] != cell_mark || cell[3] != cell_end) {
        *error = name + " is not a sprite: its cell at row " +
                 std::to_string(y) + ", column " + std::to_string(x) +
                 " (counted from 0 at the top left) is not a shade glyph, "
                 "\"%\", an attribute and 0.";
        return false;
      }
      // In a sprite 80 wide, row 2, column 5 lands at 2 * 80 + 5 = 165.
      const size_t at = static_cast<size_t>(y) * width + x;
      cells->shade[at] = static_cast<unsigned char>(shade);
      cells->attribute[at] = cell[2];
    }
  }
  return true;
}
