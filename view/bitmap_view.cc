/*
 * Turns a sprite into a bitmap in memory and writes it out in one go. A table built on first use
 * gives each of the 1024 possible cells a colour, found by running the palette search backwards.
 * Size and memory are checked before anything is allocated; then come the headers, the pixels with
 * a count of cells that will not convert back, and the write.
 */
#include "view/bitmap_view.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "sprite/palette.h"
#include "system/big_array.h"
#include "system/exit_status.h"
#include "system/lines.h"
#include "system/output_file.h"
#include "view/console_look.h"

namespace {

struct CellTable {
  uint32_t colour[1024];
  bool comes_back[1024];
};

// A cell as a number: attribute * 4 + shade, 0 to 1023.
int cell_number(unsigned char attribute, int shade) {
  // Attribute 0x1F with shade 2 is 31 * 4 + 2 = 126; shifting right by 2 and masking with 3 undo
  // it.
  return attribute * 4 + shade;
}

int channel_distance(const unsigned char* a, const unsigned char* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// First notes which cells some palette entry gives, then lets the remaining cells borrow the
// colour of the one that looks nearest. At least one entry must pass the first step, or best_index
// would stay -1.
CellTable make_cell_table() {
  CellTable table = {};
  int index_of[1024];  // the palette entry that gives the cell, or -1
  for (int& index : index_of) index = -1;
  for (int i = 0; i < 256; ++i) {
    const uint32_t rgb = palette[i].rgb;
    // An entry whose colour an earlier entry also has is never chosen.
    if (nearest_palette_index(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF) != i) {
      continue;
    }
    const int cell = cell_number(palette[i].attribute, palette[i].shade);
    // Entries come in rising order, so the first to claim a cell has the lowest index.
    if (index_of[cell] < 0) index_of[cell] = i;
  }
  unsigned char look[1024][3];
  for (int cell = 0; cell < 1024; ++cell) {
    flat_colour(static_cast<unsigned char>(cell >> 2), cell & 3, look[cell]);
  }
  for (int cell = 0; cell < 1024; ++cell) {
    int best_index = index_of[cell];
    table.comes_back[cell] = best_index >= 0;
    if (best_index < 0) {
      int best_distance = 0;
      for (int other = 0; other < 1024; ++other) {
        const int index = index_of[other];
        if (index < 0) continue;
        const int distance = channel_distance(look[cell], look[other]);
        // The loop runs in cell order, not palette order, so ties need the explicit index
        // comparison.
        if (best_index < 0 || distance < best_distance ||
            (distance == best_distance && index < best_index)) {
          best_index = index;
          best_distance = distance;
        }
      }
    }
    table.colour[cell] = palette[best_index].rgb;
  }
  return table;
}

const CellTable& cell_table() {
  static const CellTable table = make_cell_table();
  return table;
}

// Stores the low byte first whatever the machine's own order: 2835 is 0x0B13 and becomes 13 0B.
void put16(unsigned char* at, uint32_t value) {
  at[0] = static_cast<unsigned char>(value);
  at[1] = static_cast<unsigned char>(value >> 8);
}

void put32(unsigned char* at, uint32_t value) {
  put16(at, value);
  put16(at + 2, value >> 16);
}

}  // namespace

int write_bitmap_view(const SpriteCells& cells, const char* path,
                      CellsLost* lost, std::string* err) {
  const size_t header_size = 14 + 40;
  // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
  const uint64_t stride = (static_cast<uint64_t>(cells.width) * 3 + 3) / 4 * 4;
  // At width 65535 a row takes 196608 bytes, so 21845 rows still fit in 32 bits and 21846 do not.
  const uint64_t size = header_size + stride * cells.height;
  // The file header counts the size in 32 bits.
  if (size > UINT32_MAX) {
    return hand_back(
        fill_line(line_bitmap_too_large, cells.width, cells.height),
        exit_image_failure, err);
  }
  if (!memory_available(size)) {
    return hand_back(line_no_memory_for_bitmap, exit_image_failure, err);
  }
  // The vector starts zeroed, which fills the row padding and the header fields not set below.
  std::vector<unsigned char> file(static_cast<size_t>(size));
  unsigned char* h = file.data();
  h[0] = 'B';
  h[1] = 'M';
  put32(h + 2, static_cast<uint32_t>(size));
  put32(h + 10, header_size);
  put32(h + 14, 40);
  put32(h + 18, static_cast<uint32_t>(cells.width));
  put32(h + 22, static_cast<uint32_t>(cells.height));  // bottom row first
  put16(h + 26, 1);                                    // planes
  put16(h + 28, 24);                                   // bits a pixel
  put32(h + 30, 0);                                    // uncompressed
  put32(h + 34, static_cast<uint32_t>(stride * cells.height));
  put32(h + 38, 2835);  // 72 pixels an inch
  put32(h + 42, 2835);
  const CellTable& table = cell_table();
  *lost = CellsLost();
  for (int y = 0; y < cells.height; ++y) {
    unsigned char* out =
        h + header_size + stride * static_cast<uint64_t>(cells.height - 1 - y);
    for (int x = 0; x < cells.width; ++x) {
      const size_t at = static_cast<size_t>(y) * cells.width + x;
      const int cell = cell_number(cells.attribute[at], cells.shade[at]);
      const uint32_t rgb = table.colour[cell];
      *out++ = static_cast<unsigned char>(rgb);
      *out++ = static_cast<unsigned char>(rgb >> 8);
      *out++ = static_cast<unsigned char>(rgb >> 16);
      // The count rises only for lost cells, and its old value is 0 just once, at the first in row
      // order.
      if (!table.comes_back[cell] && lost->count++ == 0) {
        lost->row = y;
        lost->column = x;
      }
    }
  }
  // By now *lost is filled, even if the write fails; the early returns above leave it untouched.
  switch (write_output_file(path, file.data(), file.size())) {
    case output_written: return exit_success;
    case output_not_opened:
      return hand_back(line_bitmap_not_opened, exit_failure, err);
    case output_incomplete: break;
  }
  return hand_back(line_bitmap_incomplete, exit_failure, err);
}
