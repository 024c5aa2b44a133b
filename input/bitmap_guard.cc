#include "input/bitmap_guard.h"

#include <cstdio>

#include "input/side_limit.h"
#include "system/exit_status.h"

namespace {

uint32_t read16(const unsigned char* p) { return p[0] | p[1] << 8; }

uint32_t read32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

std::string number(uint64_t n) { return std::to_string(n); }

std::string hex(uint32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(n));
  return text;
}

// The sizes an OS/2 2.x header may be cut to: the end of any of its fields.
// 40, 52 and 56 are taken as Windows headers, as every decoder does.
bool is_os2_v2_header(uint32_t size) {
  switch (size) {
    case 16: case 20: case 24: case 28: case 32: case 36: case 42: case 44:
    case 46: case 48: case 60: case 64:
      return true;
    default:
      return false;
  }
}

bool is_windows_header(uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

}  // namespace

int check_bitmap(std::istream& in, uint64_t file_size, const std::string& name,
                 std::string* message, BitmapFormat* format) {
  auto damaged = [&](const std::string& what) {
    *message = name + " is a damaged bitmap: " + what + ".";
    return exit_image_failure;
  };
  // Valid kinds that nothing here reads: the user can still save them so
  // that they convert.
  auto refused = [&](const std::string& what) {
    *message = name + " " + what +
               ", which cannot be read correctly; save it as a 24-bit bitmap.";
    return exit_image_failure;
  };

  // File header, the largest info header, and colour masks after a small one.
  unsigned char head[14 + 124 + 16] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  const uint64_t available = static_cast<uint64_t>(in.gcount());
  const char* const incomplete = "the file ends inside its headers";
  if (available < 18) return damaged(incomplete);
  const uint32_t header_size = read32(head + 14);
  const bool os2_v1 = header_size == 12;
  const bool os2 = os2_v1 || is_os2_v2_header(header_size);
  if (!os2 && !is_windows_header(header_size)) {
    return damaged("its header size of " + number(header_size) +
                   " bytes is not a bitmap's");
  }
  if (available < 14 + header_size) return damaged(incomplete);

  // OS/2 1.x has 16-bit sizes and no fields past the depth; shorter OS/2
  // 2.x headers leave out the fields at their end, which count as 0.
  int64_t columns;
  int64_t stored_height;
  uint32_t planes;
  uint32_t bits;
  if (os2_v1) {
    columns = read16(head + 18);
    stored_height = read16(head + 20);
    planes = read16(head + 22);
    bits = read16(head + 24);
  } else {
    columns = static_cast<int32_t>(read32(head + 18));
    stored_height = static_cast<int32_t>(read32(head + 22));
    planes = read16(head + 26);
    bits = read16(head + 28);
  }
  const uint32_t compression = header_size >= 20 ? read32(head + 30) : 0;
  const bool has_colour_count = header_size >= 36;
  const uint32_t claimed_colours = has_colour_count ? read32(head + 46) : 0;
  const uint64_t offset = read32(head + 10);
  const int64_t rows = stored_height < 0 ? -stored_height : stored_height;

  if (columns < 1 || stored_height == 0) {
    return damaged("its size is " + std::to_string(columns) + " x " +
                   std::to_string(stored_height) + " pixels");
  }
  if (columns > max_sprite_side || rows > max_sprite_side) {
    *message = too_large_message;
    return exit_failure;
  }
  if (planes != 1) {
    return damaged("it has " + number(planes) + " colour planes, not 1");
  }
  if (bits == 64) return refused("is a 64-bit bitmap");
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 &&
      bits != 24 && bits != 32) {
    return damaged(number(bits) + " bits per pixel is not a bitmap depth");
  }

  BitmapFormat found;
  found.is_bitmap = true;
  found.width = static_cast<int>(columns);
  found.height = static_cast<int>(rows);
  found.top_down = stored_height < 0;
  found.bits = static_cast<int>(bits);
  found.pixel_offset = offset;
  found.stride = (static_cast<uint64_t>(columns) * bits + 31) / 32 * 4;
  found.coding = bits <= 8 ? indexed_pixels
                           : bits == 24 ? bgr_pixels : masked_pixels;
  if (bits == 16) {  // 5-5-5, the top bit unused
    found.masks[0] = 0x7C00;
    found.masks[1] = 0x03E0;
    found.masks[2] = 0x001F;
  } else if (bits == 32) {
    found.masks[0] = 0xFF0000;
    found.masks[1] = 0x00FF00;
    found.masks[2] = 0x0000FF;
  }

  uint64_t mask_bytes = 0;  // colour masks stored after a 40-byte header
  bool compressed = false;
  bool default_masks = true;
  switch (compression) {
    case 0:
      break;
    case 1:
      if (bits != 8) {
        return damaged("8-bit run-length compression does not go with " +
                       number(bits) + "-bit pixels");
      }
      found.coding = rle8_pixels;
      compressed = true;
      break;
    case 2:
      if (bits != 4) {
        return damaged("4-bit run-length compression does not go with " +
                       number(bits) + "-bit pixels");
      }
      found.coding = rle4_pixels;
      compressed = true;
      break;
    case 3:
    case 6: {
      if (os2 && compression == 3) {
        return refused("is compressed with OS/2's Huffman 1-D coding");
      }
      if (os2) {
        return damaged("its compression type " + number(compression) +
                       " is unknown");
      }
      if (bits != 16 && bits != 32) {
        return damaged("colour masks do not go with " + number(bits) +
                       "-bit pixels");
      }
      // Masks follow a 40-byte header and lie inside larger ones, at the
      // same place in the file.
      if (header_size == 40) mask_bytes = compression == 3 ? 12 : 16;
      if (available < 14 + 40 + 12) return damaged(incomplete);
      const char* const channel[3] = {"red", "green", "blue"};
      for (int c = 0; c < 3; ++c) {
        const uint32_t mask = read32(head + 54 + 4 * c);
        const uint32_t lowest = mask & (~mask + 1);
        // One unbroken run of bits: adding its lowest bit carries through
        // the run and leaves no bit of the mask set.
        if (((mask + lowest) & mask) != 0) {
          return damaged("its " + std::string(channel[c]) + " mask " +
                         hex(mask) + " is not one unbroken run of bits");
        }
        if (bits == 16 && mask > 0xFFFF) {
          return damaged("its " + std::string(channel[c]) + " mask " +
                         hex(mask) + " does not fit 16-bit pixels");
        }
        default_masks = default_masks && mask == found.masks[c];
        found.masks[c] = mask;
      }
      break;
    }
    case 4:
      if (os2) return refused("is 24-bit run-length compressed");
      return refused("holds a JPEG image");
    case 5:
      if (!os2) return refused("holds a PNG image");
      [[fallthrough]];
    default:
      return damaged("its compression type " + number(compression) +
                     " is unknown");
  }
  if (compressed && stored_height < 0) {
    return damaged("compressed pixels cannot run top-down");
  }

  // The colour table follows the headers and masks. A header without a
  // count of its colours holds as many as fit before the pixel data, up to
  // the depth's; a count beyond what the depth can use keeps the first
  // entries, if the whole claimed table is there.
  const uint64_t table_start = 14 + header_size + mask_bytes;
  const uint64_t entry_size = os2_v1 ? 3 : 4;
  uint64_t table = 0;
  bool full_table = false;
  if (bits <= 8) {
    const uint32_t full = 1u << bits;
    if (!has_colour_count) {
      table = offset > table_start ? (offset - table_start) / entry_size : 0;
      if (table > full) table = full;
      if (table == 0) table = 1;  // so that the offset check refuses it
    } else if (claimed_colours > full) {
      if (table_start + entry_size * claimed_colours > offset) {
        return damaged("its colour table claims " + number(claimed_colours) +
                       " colours, more than " + number(bits) +
                       "-bit pixels can use");
      }
      table = full;
    } else {
      table = claimed_colours == 0 ? full : claimed_colours;
      full_table = table == full;
    }
  }
  if (offset < table_start + entry_size * table) {
    return damaged("its pixel data starts at byte " + number(offset) +
                   ", inside its headers or colour table");
  }
  if (offset >= file_size) {
    return damaged("its pixel data starts at byte " + number(offset) +
                   ", past the end of the file");
  }
  if (!compressed) {
    const uint64_t needed = found.stride * static_cast<uint64_t>(rows);
    if (file_size - offset < needed) {
      return damaged("its pixel data is truncated (" +
                     number(file_size - offset) + " of " + number(needed) +
                     " bytes)");
    }
  }

  if (table > 0) {
    unsigned char entries[256 * 4];
    in.clear();
    in.seekg(static_cast<std::streamoff>(table_start));
    in.read(reinterpret_cast<char*>(entries),
            static_cast<std::streamsize>(entry_size * table));
    if (static_cast<uint64_t>(in.gcount()) != entry_size * table) {
      return damaged(incomplete);
    }
    for (uint64_t i = 0; i < table; ++i) {
      const unsigned char* entry = entries + entry_size * i;  // blue first
      found.table[i] = static_cast<uint32_t>(entry[2]) << 16 |
                       static_cast<uint32_t>(entry[1]) << 8 | entry[0];
    }
  }
  found.colours = static_cast<int>(table);

  // The library reads right only uncompressed Windows bitmaps at the depths
  // it knows, with a full colour table and the usual masks.
  const bool library_kind =
      !os2 && !compressed &&
      ((bits == 1 || bits == 4 || bits == 8) ? full_table
                                             : (bits == 24 || bits == 32) &&
                                                   default_masks);
  found.reader = library_kind ? read_by_library : read_by_tool;
  *format = found;
  return exit_success;
}
