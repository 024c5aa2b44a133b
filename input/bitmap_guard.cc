#include "input/bitmap_guard.h"

#include <cstdio>

#include "input/lines.h"
#include "input/side_limit.h"
#include "system/exit_status.h"
#include "system/input_file.h"

namespace {

uint32_t read16(const unsigned char* p) { return p[0] | p[1] << 8; }

uint32_t read32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

std::string hex(uint32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(n));
  return text;
}

// The sizes an OS/2 2.x header may be cut to: the end of any of its fields.
// 40, 52 and 56 are taken as Windows headers, as every decoder does.
bool is_os2_v2_header(uint32_t size) {
  switch (size) {
    case 16:
    case 20:
    case 24:
    case 28:
    case 32:
    case 36:
    case 42:
    case 44:
    case 46:
    case 48:
    case 60:
    case 64: return true;
    default: return false;
  }
}

bool is_windows_header(uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// The header fields as stored, before any of them is checked.
struct BitmapHeader {
  unsigned char bytes[14 + 124 + 16] = {};  // file header, info, masks
  uint64_t available = 0;                   // of bytes, read from the file
  uint32_t header_size = 0;
  bool os2_v1 = false;
  bool os2 = false;
  int64_t columns = 0;
  int64_t stored_height = 0;  // negative for top-down rows
  int64_t rows = 0;
  uint32_t planes = 0;
  uint32_t bits = 0;
  uint32_t compression = 0;
  bool has_colour_count = false;
  uint32_t claimed_colours = 0;
  uint64_t offset = 0;  // of the pixel data
};

// Words the line for the file called name.
struct Verdict {
  const std::string& name;
  std::string* err;

  int damaged(const std::string& what) const {
    return hand_back(damaged_line(name, "bitmap", what), exit_image_failure,
                     err);
  }
  // Valid kinds that nothing here reads: the user can still save them so
  // that they convert.
  int refused(const char* what) const {
    return hand_back(fill_line(line_bitmap_refused, name, what),
                     exit_image_failure, err);
  }
};

// Reads the file header, the largest info header and the colour masks
// after a small one, and takes their fields as they are stored.
int read_header(std::FILE* in, const Verdict& verdict, BitmapHeader* h) {
  h->available = std::fread(h->bytes, 1, sizeof h->bytes, in);
  if (h->available < 18) return verdict.damaged(damage_bitmap_headers_cut);
  const unsigned char* head = h->bytes;
  h->header_size = read32(head + 14);
  h->os2_v1 = h->header_size == 12;
  h->os2 = h->os2_v1 || is_os2_v2_header(h->header_size);
  if (!h->os2 && !is_windows_header(h->header_size)) {
    return verdict.damaged(fill_line(damage_header_size, h->header_size));
  }
  if (h->available < 14 + h->header_size)
    return verdict.damaged(damage_bitmap_headers_cut);

  // OS/2 1.x has 16-bit sizes and no fields past the depth; shorter OS/2
  // 2.x headers leave out the fields at their end, which count as 0.
  if (h->os2_v1) {
    h->columns = read16(head + 18);
    h->stored_height = read16(head + 20);
    h->planes = read16(head + 22);
    h->bits = read16(head + 24);
  } else {
    h->columns = static_cast<int32_t>(read32(head + 18));
    h->stored_height = static_cast<int32_t>(read32(head + 22));
    h->planes = read16(head + 26);
    h->bits = read16(head + 28);
  }
  h->compression = h->header_size >= 20 ? read32(head + 30) : 0;
  h->has_colour_count = h->header_size >= 36;
  h->claimed_colours = h->has_colour_count ? read32(head + 46) : 0;
  h->offset = read32(head + 10);
  h->rows = h->stored_height < 0 ? -h->stored_height : h->stored_height;
  return exit_success;
}

int check_size_and_depth(const BitmapHeader& h, int max_side,
                         const Verdict& verdict) {
  if (h.columns < 1 || h.stored_height == 0) {
    return verdict.damaged(fill_line(damage_size, h.columns, h.stored_height));
  }
  if (h.columns > max_side || h.rows > max_side) {
    return hand_back(too_large_line(max_side), exit_failure, verdict.err);
  }
  if (h.planes != 1) {
    return verdict.damaged(fill_line(damage_planes, h.planes));
  }
  if (h.bits == 64) return verdict.refused(refused_64_bits);
  const uint32_t bits = h.bits;
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 &&
      bits != 24 && bits != 32) {
    return verdict.damaged(fill_line(damage_depth, bits));
  }
  return exit_success;
}

// The format as the size and depth give it, before any compression.
BitmapFormat uncompressed_format(const BitmapHeader& h) {
  BitmapFormat found;
  found.is_bitmap = true;
  found.width = static_cast<int>(h.columns);
  found.height = static_cast<int>(h.rows);
  found.top_down = h.stored_height < 0;
  found.bits = static_cast<int>(h.bits);
  found.pixel_offset = h.offset;
  found.stride = (static_cast<uint64_t>(h.columns) * h.bits + 31) / 32 * 4;
  found.coding = h.bits <= 8    ? indexed_pixels
                 : h.bits == 24 ? bgr_pixels
                                : masked_pixels;
  if (h.bits == 16) {  // 5-5-5, the top bit unused
    found.masks[0] = 0x7C00;
    found.masks[1] = 0x03E0;
    found.masks[2] = 0x001F;
  } else if (h.bits == 32) {
    found.masks[0] = 0xFF0000;
    found.masks[1] = 0x00FF00;
    found.masks[2] = 0x0000FF;
  }
  return found;
}

// What the compression field leaves to the rest of the checks.
struct Coding {
  uint64_t mask_bytes = 0;  // colour masks stored after a 40-byte header
  bool compressed = false;
  bool default_masks = true;
};

// One unbroken run of bits: adding its lowest bit carries through the run
// and leaves no bit of the mask set.
bool is_one_run(uint32_t mask) {
  const uint32_t lowest = mask & (~mask + 1);
  return ((mask + lowest) & mask) == 0;
}

// The opacity's mask follows the colours' in a header of 56 bytes or more,
// and after a 40-byte one with four masks (compression 6). One that is not
// a run of its own, apart from the colours', is not taken for opacity: the
// pixels convert as they always have.
void find_alpha_mask(const BitmapHeader& h, BitmapFormat* found) {
  const bool has_field =
      h.header_size >= 56 || (h.header_size == 40 && h.compression == 6);
  if (!has_field || h.available < 14 + 40 + 16) return;
  const uint32_t mask = read32(h.bytes + 66);
  const uint32_t colours = found->masks[0] | found->masks[1] | found->masks[2];
  if (is_one_run(mask) && (mask & colours) == 0 &&
      (h.bits != 16 || mask <= 0xFFFF)) {
    found->alpha_mask = mask;
  }
}

// Masks follow a 40-byte header and lie inside larger ones, at the same
// place in the file.
int check_masks(const BitmapHeader& h, const Verdict& verdict,
                BitmapFormat* found, Coding* coding) {
  if (h.bits != 16 && h.bits != 32) {
    return verdict.damaged(fill_line(damage_masks_depth, h.bits));
  }
  if (h.header_size == 40) coding->mask_bytes = h.compression == 3 ? 12 : 16;
  if (h.available < 14 + 40 + 12)
    return verdict.damaged(damage_bitmap_headers_cut);
  const char* const channel[3] = {"red", "green", "blue"};
  for (int c = 0; c < 3; ++c) {
    const uint32_t mask = read32(h.bytes + 54 + 4 * c);
    if (!is_one_run(mask)) {
      return verdict.damaged(
          fill_line(damage_mask_broken, channel[c], hex(mask)));
    }
    if (h.bits == 16 && mask > 0xFFFF) {
      return verdict.damaged(
          fill_line(damage_mask_too_wide, channel[c], hex(mask)));
    }
    coding->default_masks = coding->default_masks && mask == found->masks[c];
    found->masks[c] = mask;
  }
  find_alpha_mask(h, found);
  return exit_success;
}

int check_compression(const BitmapHeader& h, const Verdict& verdict,
                      BitmapFormat* found, Coding* coding) {
  const uint32_t compression = h.compression;
  switch (compression) {
    case 0: break;
    case 1:
    case 2: {
      const uint32_t depth = compression == 1 ? 8 : 4;
      if (h.bits != depth) {
        return verdict.damaged(
            fill_line(damage_run_length_depth, depth, h.bits));
      }
      found->coding = compression == 1 ? rle8_pixels : rle4_pixels;
      coding->compressed = true;
      break;
    }
    case 3:
    case 6: {
      if (h.os2 && compression == 3) {
        return verdict.refused(refused_huffman);
      }
      if (h.os2) {
        return verdict.damaged(fill_line(damage_compression, compression));
      }
      const int masks = check_masks(h, verdict, found, coding);
      if (masks != 0) return masks;
      break;
    }
    case 4:
      if (h.os2) return verdict.refused(refused_run_length_24);
      return verdict.refused(refused_jpeg);
    case 5:
      if (!h.os2) return verdict.refused(refused_png);
      [[fallthrough]];
    default: return verdict.damaged(fill_line(damage_compression, compression));
  }
  if (coding->compressed && h.stored_height < 0) {
    return verdict.damaged(damage_compressed_top_down);
  }
  return exit_success;
}

// Where the colour table starts, how many entries it holds, and whether
// that is all the depth can use.
struct Table {
  uint64_t start = 0;
  uint64_t entry_size = 4;
  uint64_t entries = 0;
  bool full = false;
};

// The colour table follows the headers and masks. A header without a count
// of its colours holds as many as fit before the pixel data, up to the
// depth's; a count beyond what the depth can use keeps the first entries,
// if the whole claimed table is there.
int check_table(const BitmapHeader& h, const Verdict& verdict,
                const Coding& coding, Table* table) {
  table->start = 14 + h.header_size + coding.mask_bytes;
  table->entry_size = h.os2_v1 ? 3 : 4;
  if (h.bits > 8) return exit_success;
  const uint32_t full = 1u << h.bits;
  if (!h.has_colour_count) {
    table->entries = h.offset > table->start
                         ? (h.offset - table->start) / table->entry_size
                         : 0;
    if (table->entries > full) table->entries = full;
    // So that the offset check refuses it.
    if (table->entries == 0) table->entries = 1;
  } else if (h.claimed_colours > full) {
    if (table->start + table->entry_size * h.claimed_colours > h.offset) {
      return verdict.damaged(
          fill_line(damage_table_too_long, h.claimed_colours, h.bits));
    }
    table->entries = full;
  } else {
    table->entries = h.claimed_colours == 0 ? full : h.claimed_colours;
    table->full = table->entries == full;
  }
  return exit_success;
}

int check_pixel_data(const BitmapHeader& h, const Verdict& verdict,
                     const Table& table, const Coding& coding, uint64_t stride,
                     uint64_t file_size) {
  if (h.offset < table.start + table.entry_size * table.entries) {
    return verdict.damaged(fill_line(damage_data_in_headers, h.offset));
  }
  if (h.offset >= file_size) {
    return verdict.damaged(fill_line(damage_data_past_end, h.offset));
  }
  if (!coding.compressed) {
    const uint64_t needed = stride * static_cast<uint64_t>(h.rows);
    if (file_size - h.offset < needed) {
      return verdict.damaged(
          fill_line(damage_data_short, file_size - h.offset, needed));
    }
  }
  return exit_success;
}

int read_table(std::FILE* in, const Verdict& verdict, const Table& table,
               BitmapFormat* found) {
  if (table.entries > 0) {
    unsigned char entries[256 * 4];
    const size_t bytes = static_cast<size_t>(table.entry_size * table.entries);
    if (!seek_to(in, table.start) ||
        std::fread(entries, 1, bytes, in) != bytes) {
      return verdict.damaged(damage_bitmap_headers_cut);
    }
    for (uint64_t i = 0; i < table.entries; ++i) {
      const unsigned char* entry =
          entries + table.entry_size * i;  // blue first
      found->table[i] = static_cast<uint32_t>(entry[2]) << 16 |
                        static_cast<uint32_t>(entry[1]) << 8 | entry[0];
    }
  }
  found->colours = static_cast<int>(table.entries);
  return exit_success;
}

// The library reads right only uncompressed Windows bitmaps at the depths
// it knows, with a full colour table and the usual masks.
BitmapReader choose_reader(const BitmapHeader& h, const Coding& coding,
                           const Table& table) {
  const uint32_t bits = h.bits;
  const bool library_kind =
      !h.os2 && !coding.compressed &&
      ((bits == 1 || bits == 4 || bits == 8)
           ? table.full
           : (bits == 24 || bits == 32) && coding.default_masks);
  return library_kind ? read_by_library : read_by_tool;
}

}  // namespace

int check_bitmap(std::FILE* in, uint64_t file_size, const std::string& name,
                 std::string* err, BitmapFormat* format, int max_side) {
  const Verdict verdict{name, err};
  BitmapHeader header;
  int status = read_header(in, verdict, &header);
  if (status == 0) status = check_size_and_depth(header, max_side, verdict);
  if (status != 0) return status;
  BitmapFormat found = uncompressed_format(header);
  Coding coding;
  Table table;
  status = check_compression(header, verdict, &found, &coding);
  if (status == 0) status = check_table(header, verdict, coding, &table);
  if (status == 0) {
    status = check_pixel_data(header, verdict, table, coding, found.stride,
                              file_size);
  }
  if (status == 0) status = read_table(in, verdict, table, &found);
  if (status != 0) return status;
  found.reader = choose_reader(header, coding, table);
  *format = found;
  return exit_success;
}
