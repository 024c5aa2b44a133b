#include "cells/sprite_reader.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cells/lines.h"
#include "cells/sprite_format.h"
#include "input/content_kind.h"
#include "system/big_array.h"
#include "system/input_file.h"
#include "system/lines.h"

namespace fs = std::filesystem;

namespace {

// The line for a file that cannot be opened or read, with the system's
// reason where it gave one.
std::string cannot_read(const std::string& name) {
  const int reason = errno;
  if (reason == 0) return fill_line(line_cannot_read, name);
  return fill_line(line_cannot_read_because, name, std::strerror(reason));
}

// A bitmap's file header: "BM", then its own size in 32 bits.
bool is_bitmap_header(const unsigned char* header, uint64_t size) {
  const uint32_t claimed = header[2] | header[3] << 8 | header[4] << 16 |
                           static_cast<uint32_t>(header[5]) << 24;
  return header[0] == 'B' && header[1] == 'M' && claimed == size;
}

bool read_cells(const char* path, SpriteCells* cells, std::string* err);

// For a file that is not a sprite, the line that says what it is where it
// is a picture quorvel-fit reads (a user told their photo is damaged would
// not know to fit it); otherwise line, as the reader worded it (a bitmap's
// own line among them, which names quorvel).
std::string picture_instead(const char* path, const std::string& line) {
  const fs::path file = fs::u8path(path);
  unsigned char head[512];
  const size_t length = read_head(file, head, sizeof head);
  if (length == 0) return line;
  if (is_gzip(head, length)) {
    // A gzipped picture is one where what it holds is.
    const size_t inner = read_gzipped_head(file, head, sizeof head);
    return inner > 0 && picture_kind(head, inner) != not_a_picture
               ? fill_line(line_picture_not_sprite, path, kind_gzipped_picture)
               : line;
  }
  const char* kind = nullptr;
  switch (picture_kind(head, length)) {
    case picture_png: kind = kind_png_picture; break;
    case picture_jpeg: kind = kind_jpeg_picture; break;
    case picture_gif: kind = kind_gif_picture; break;
    case picture_tiff: kind = kind_tiff_picture; break;
    case picture_netpbm: kind = kind_netpbm_picture; break;
    case picture_bitmap:
    case not_a_picture: return line;
  }
  return fill_line(line_picture_not_sprite, path, kind);
}

}  // namespace

bool read_sprite(const char* path, SpriteCells* cells, std::string* err) {
  if (read_cells(path, cells, err)) return true;
  *err = picture_instead(path, *err);
  return false;
}

namespace {

bool read_cells(const char* path, SpriteCells* cells, std::string* err) {
  const std::string name(path);
  const fs::path file = fs::u8path(path);
  std::error_code failure;
  const fs::file_status status = fs::status(file, failure);
  // A pipe or a device could keep the read waiting forever.
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    *err = fill_line(line_not_regular_file, name);
    return false;
  }
  errno = 0;
  InputFile in(open_for_reading(file));
  if (!in) {
    *err = cannot_read(name);
    return false;
  }
  const uint64_t size = fs::file_size(file, failure);
  if (failure) {
    *err = fill_line(line_cannot_read_because, name, failure.message());
    return false;
  }
  unsigned char header[6];
  const size_t head = std::fread(header, 1, size < 6 ? size : 6, in.get());
  if (head < 4) {
    *err = size == 1  ? fill_line(line_sprite_one_byte, name)
           : size < 4 ? fill_line(line_sprite_too_short, name, size)
                      : cannot_read(name);
    return false;
  }
  const int width = header[0] | header[1] << 8;
  const int height = header[2] | header[3] << 8;
  const uint64_t count = static_cast<uint64_t>(width) * height;
  const uint64_t expected = sprite_file_size(width, height);
  if (size != expected && head == 6 && is_bitmap_header(header, size)) {
    *err = fill_line(line_bitmap_not_sprite, name);
    return false;
  }
  if (size < expected) {
    *err =
        fill_line(line_sprite_cut_short, name, width, height, expected, size);
    return false;
  }
  if (size > expected) {
    *err =
        fill_line(line_sprite_left_over, name, size - expected, width, height);
    return false;
  }
  if (!memory_available(6 * count)) {
    *err = line_no_memory_to_show;
    return false;
  }
  errno = 0;
  if (std::fseek(in.get(), static_cast<long>(sprite_header_size), SEEK_SET) !=
      0) {
    *err = cannot_read(name);
    return false;
  }
  cells->resize(width, height);
  std::vector<unsigned char> row(sprite_cell_size * width);
  for (int y = 0; y < height; ++y) {
    errno = 0;
    if (std::fread(row.data(), 1, row.size(), in.get()) != row.size()) {
      *err = cannot_read(name);
      return false;
    }
    for (int x = 0; x < width; ++x) {
      const unsigned char* cell = &row[sprite_cell_size * x];
      const int shade = shade_of_glyph(cell[0]);
      if (shade < 0 || cell[1] != cell_mark || cell[3] != cell_end) {
        *err = fill_line(line_not_a_sprite, name, y, x);
        return false;
      }
      const size_t at = static_cast<size_t>(y) * width + x;
      cells->shade[at] = static_cast<unsigned char>(shade);
      cells->attribute[at] = cell[2];
    }
  }
  return true;
}

}  // namespace
