#include "sprite/bitmap_guard.h"

#include <streambuf>

#include "sprite/map_image.h"

namespace {

uint32_t read16(const unsigned char* p) { return p[0] | p[1] << 8; }

uint32_t read32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

std::string number(uint64_t n) { return std::to_string(n); }

// Walks 8-bit run-length data as a decoder does. Pixels that the data skips
// are colour 0, as the library's converters treat them; a run that passes a
// row's end, or data that ends before the end-of-bitmap mark and the last
// row, is damage that decoders disagree on. *early is set for an
// end-of-bitmap mark before the last pixel, which is valid but makes
// ImageMagick report an error.
bool check_rle8(std::streambuf* in, int64_t width, int64_t height,
                std::string* problem, bool* early) {
  int64_t x = 0;
  int64_t y = 0;
  auto next = [in](int* byte) {
    *byte = in->sbumpc();
    return *byte != std::char_traits<char>::eof();
  };
  const char* const past_row = "a run of its pixels passes the end of a row";
  const char* const past_image = "its pixel data goes on past the last row";
  const char* const truncated = "its compressed pixel data is truncated";
  for (;;) {
    int count;
    int code;
    if (!next(&count)) {
      if (y >= height) return true;
      *problem = truncated;
      return false;
    }
    if (!next(&code)) {
      *problem = truncated;
      return false;
    }
    if (count > 0 || code >= 3) {
      // An encoded run of count pixels, or code literal pixels padded to an
      // even length.
      const int pixels = count > 0 ? count : code;
      if (y >= height) {
        *problem = past_image;
        return false;
      }
      if (x + pixels > width) {
        *problem = past_row;
        return false;
      }
      x += pixels;
      if (count == 0) {
        for (int i = 0; i < code + (code & 1); ++i) {
          int skipped;
          if (!next(&skipped)) {
            *problem = truncated;
            return false;
          }
        }
      }
    } else if (code == 0) {  // end of row
      if (y >= height) {
        *problem = past_image;
        return false;
      }
      ++y;
      x = 0;
    } else if (code == 1) {  // end of bitmap
      *early = y < height - 1 || (y == height - 1 && x < width);
      return !*early;
    } else {  // skip right and up
      int right;
      int up;
      if (!next(&right) || !next(&up)) {
        *problem = truncated;
        return false;
      }
      x += right;
      y += up;
      if (x > width || y > height) {
        *problem = past_image;
        return false;
      }
    }
  }
}

}  // namespace

int check_bitmap(std::istream& in, uint64_t file_size, const std::string& name,
                 std::string* message) {
  auto damaged = [&](const std::string& what) {
    *message = name + " is a damaged bitmap: " + what + ".";
    return 2;
  };
  // Kinds the library decodes wrongly: the user can still save them so that
  // they convert.
  auto misread = [&](const std::string& what) {
    *message = name + " " + what +
               ", which cannot be read correctly; save it as a 24-bit bitmap.";
    return 2;
  };

  // File header, the largest info header, and colour masks after a small one.
  unsigned char head[14 + 124 + 16] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  const uint64_t available = static_cast<uint64_t>(in.gcount());
  const char* const incomplete = "the file ends inside its headers";
  if (available < 18) return damaged(incomplete);
  const uint32_t header_size = read32(head + 14);
  if (header_size != 12 && header_size != 40 && header_size != 52 &&
      header_size != 56 && header_size != 64 && header_size != 108 &&
      header_size != 124) {
    return damaged("its header size of " + number(header_size) +
                   " bytes is not a bitmap's");
  }
  if (available < 14 + header_size) return damaged(incomplete);
  if (header_size == 12 || header_size == 64) return misread("is an OS/2 bitmap");

  const int64_t width = static_cast<int32_t>(read32(head + 18));
  const int64_t height = static_cast<int32_t>(read32(head + 22));
  const uint32_t planes = read16(head + 26);
  const uint32_t bits = read16(head + 28);
  const uint32_t compression = read32(head + 30);
  const uint32_t colours = read32(head + 46);
  const uint64_t offset = read32(head + 10);
  const int64_t rows = height < 0 ? -height : height;

  if (width < 1 || height == 0) {
    return damaged("its size is " + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels");
  }
  if (width > max_sprite_side || rows > max_sprite_side) {
    *message = too_large_message;
    return 1;
  }
  if (planes != 1) {
    return damaged("it has " + number(planes) + " colour planes, not 1");
  }
  if (bits == 2 || bits == 16 || bits == 64) {
    return misread("is a " + number(bits) + "-bit bitmap");
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
    return damaged(number(bits) + " bits per pixel is not a bitmap depth");
  }

  uint64_t mask_bytes = 0;  // colour masks stored after a 40-byte header
  switch (compression) {
    case 0:
      break;
    case 1:
      if (bits != 8) {
        return damaged("8-bit run-length compression does not go with " +
                       number(bits) + "-bit pixels");
      }
      if (height < 0) return damaged("compressed pixels cannot run top-down");
      break;
    case 2:
      if (bits != 4) {
        return damaged("4-bit run-length compression does not go with " +
                       number(bits) + "-bit pixels");
      }
      return misread("is 4-bit run-length compressed");
    case 3:
    case 6: {
      if (bits != 32) {
        return damaged("colour masks do not go with " + number(bits) +
                       "-bit pixels");
      }
      // Masks follow a 40-byte header and lie inside larger ones, at the
      // same place in the file.
      if (header_size == 40) mask_bytes = compression == 3 ? 12 : 16;
      if (available < 14 + 40 + 12) return damaged(incomplete);
      if (read32(head + 54) != 0xFF0000 || read32(head + 58) != 0xFF00 ||
          read32(head + 62) != 0xFF) {
        return misread("has colour masks other than 8-bit red, green, blue");
      }
      break;
    }
    case 4:
      return misread("holds a JPEG image");
    case 5:
      return misread("holds a PNG image");
    default:
      return damaged("its compression type " + number(compression) +
                     " is unknown");
  }

  uint64_t table = 0;  // colour table entries the library reads
  if (bits <= 8) {
    const uint32_t full = 1u << bits;
    if (colours > full) {
      return damaged("its colour table claims " + number(colours) +
                     " colours, more than " + number(bits) +
                     "-bit pixels can use");
    }
    table = colours == 0 ? full : colours;
    // The library leaves every pixel black unless the table is full; the
    // converters that decode compressed pixels read a short one right.
    if (compression == 0 && table < full) {
      return misread("has " + number(table) + " of the " + number(full) +
                     " colours of its depth in its colour table");
    }
  }
  if (offset < 14 + header_size + mask_bytes + 4 * table) {
    return damaged("its pixel data starts at byte " + number(offset) +
                   ", inside its headers or colour table");
  }
  if (offset >= file_size) {
    return damaged("its pixel data starts at byte " + number(offset) +
                   ", past the end of the file");
  }

  if (compression == 1) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    std::string problem;
    bool early = false;
    if (!in) return damaged(incomplete);
    if (!check_rle8(in.rdbuf(), width, rows, &problem, &early)) {
      return early ? misread("ends its pixel data before the last pixel")
                   : damaged(problem);
    }
    return 0;
  }
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  const uint64_t needed = stride * static_cast<uint64_t>(rows);
  if (file_size - offset < needed) {
    return damaged("its pixel data is truncated (" +
                   number(file_size - offset) + " of " + number(needed) +
                   " bytes)");
  }
  return 0;
}
