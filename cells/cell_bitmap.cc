/*
 * Builds a whole 24-bit bitmap in memory, header and pixels, and hands it to write_file in one
 * call. The size is worked out first, so a sprite too large for the header or for memory is
 * refused before anything is allocated. One pass over the cells then both writes the pixels and
 * records in lost those that no colour gives.
 */
#include "cells/cell_bitmap.h"

#include <string>
#include <vector>

#include "cells/cell.h"
#include "cells/cell_look.h"
#include "cells/lines.h"
#include "cells/nearest_cell.h"
#include "cells/reachable_cells.h"
#include "system/big_array.h"
#include "system/exit_status.h"
#include "system/lines.h"
#include "system/output_file.h"

namespace {

// Low byte first, as bitmap headers need, whatever the byte order of the machine.
void put16(unsigned char* at, uint32_t value) {
  at[0] = static_cast<unsigned char>(value);
  at[1] = static_cast<unsigned char>(value >> 8);
}

void put32(unsigned char* at, uint32_t value) {
  put16(at, value);
  put16(at + 2, value >> 16);
}

}  // namespace

uint64_t cell_bitmap_size(int columns, int rows) {
  // Rows are padded to a multiple of 4 bytes: 5 columns take 15 bytes, and (15 + 3) / 4 * 4 gives
  // 16.
  const uint64_t stride = (static_cast<uint64_t>(columns) * 3 + 3) / 4 * 4;
  return 14 + 40 + stride * rows;
}

int write_cell_bitmap(const SpriteCells& cells, const char* path,
                      Console console, CellsLost* lost, std::string* err) {
  const size_t header_size = 14 + 40;
  const uint64_t stride = (static_cast<uint64_t>(cells.width) * 3 + 3) / 4 * 4;
  const uint64_t size = cell_bitmap_size(cells.width, cells.height);
  // The file header counts the size in 32 bits.
  if (size > UINT32_MAX) {
    return hand_back(
        fill_line(line_bitmap_too_large, cells.width, cells.height),
        exit_image_failure, err);
  }
  if (!memory_available(size)) {
    return hand_back(line_no_memory_for_bitmap, exit_image_failure, err);
  }
  // The vector starts zeroed, so row padding and the header fields not set below are 0.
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
  *lost = CellsLost();
  // Each cell's colour, looked up once: above 0xFFFFFF until it is.
  std::vector<uint32_t> colour(cell_count, UINT32_MAX);
  for (int y = 0; y < cells.height; ++y) {
    // Cells are read top row first but stored bottom row first, so y = 0 lands in the last stride
    // of the file.
    unsigned char* out =
        h + header_size + stride * static_cast<uint64_t>(cells.height - 1 - y);
    for (int x = 0; x < cells.width; ++x) {
      const size_t at = static_cast<size_t>(y) * cells.width + x;
      const int cell = cells.cell(at);
      if (colour[cell] > 0xFFFFFF) {
        colour[cell] = reachable(stand_in_cell(cell, console))->rgb;
      }
      const uint32_t rgb = colour[cell];
      *out++ = static_cast<unsigned char>(rgb);
      *out++ = static_cast<unsigned char>(rgb >> 8);
      *out++ = static_cast<unsigned char>(rgb >> 16);
      // The count before the increment is 0 only once, so row and column keep the first lost cell
      // in reading order.
      if (reachable(cell) == nullptr && lost->count++ == 0) {
        lost->row = y;
        lost->column = x;
      }
    }
  }
  return write_file(path, file.data(), file.size(), err);
}
