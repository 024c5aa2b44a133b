/*
 * Lays out the calibration chart and maps between cells and block positions. chart_block_cell and
 * chart_block_at are inverses over one layout, and chart_page draws through the former, so a
 * change to the order of blocks must be made in both mappings.
 */
#include "fit/chart.h"

#include <algorithm>

namespace {

constexpr unsigned char black_full = 0x00;  // colour 0 on colour 0
constexpr unsigned char white_full = 0xFF;  // colour 15 on colour 15
constexpr int full_block = 3;

}  // namespace

int chart_block_cell(int page, int x, int y) {
  const ChartSize size = chart_size(page);
  const int across = x - chart_rings;
  const int down = y - chart_rings;
  if (across < 0 || down < 0 || across >= size.columns - 2 * chart_rings ||
      down >= size.rows - 2 * chart_rings || across % 2 != 0 || down % 2 != 0) {
    return -1;
  }
  int bx = across / 2;
  int by = down / 2;
  int shade = page - 1;
  if (page == chart_all_page) {
    // The quarter gives the shade: column 83, row 9 is block 40, 3, so shade 1, and the remainder
    // 8, 3 gives attribute 3 * 32 + 8 = 104.
    shade =
        (bx >= chart_blocks_across ? 1 : 0) + (by >= chart_blocks_down ? 2 : 0);
    bx %= chart_blocks_across;
    by %= chart_blocks_down;
  }
  return make_cell(by * chart_blocks_across + bx, shade);
}

bool chart_block_at(int page, int cell, int* x, int* y) {
  const int shade = cell_shade(cell);
  if (page != chart_all_page && page - 1 != shade) return false;
  int bx = cell_attribute(cell) % chart_blocks_across;
  int by = cell_attribute(cell) / chart_blocks_across;
  if (page == chart_all_page) {
    bx += shade % 2 * chart_blocks_across;
    by += shade / 2 * chart_blocks_down;
  }
  *x = chart_rings + 2 * bx;
  *y = chart_rings + 2 * by;
  return true;
}

SpriteCells chart_page(int page) {
  const ChartSize size = chart_size(page);
  SpriteCells cells;
  cells.resize(size.columns, size.rows);
  for (int y = 0; y < size.rows; ++y) {
    for (int x = 0; x < size.columns; ++x) {
      const size_t at = static_cast<size_t>(y) * size.columns + x;
      // Distance to the nearest edge: 0 on the outermost cells, 3 or more inside the frame.
      const int ring = std::min(
          std::min(x, y), std::min(size.columns - 1 - x, size.rows - 1 - y));
      if (ring < chart_rings) {
        // One bright cell breaks the dark inner ring, at column 4 for page 1 and 12 for page 5.
        const bool mark = ring == 2 && y == 2 && x == chart_mark_column(page);
        cells.attribute[at] = ring == 1 || mark ? white_full : black_full;
        cells.shade[at] = full_block;
        continue;
      }
      // The block's top left cell, whose cell the block repeats.
      const int cell = chart_block_cell(page, x - (x - chart_rings) % 2,
                                        y - (y - chart_rings) % 2);
      cells.set(at, cell);
    }
  }
  return cells;
}
