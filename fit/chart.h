#ifndef QUORVEL_FIT_CHART_H_
#define QUORVEL_FIT_CHART_H_

#include "cells/cell.h"

// The calibration chart: every cell shown as a block of 2 x 2 equal cells,
// so that a screenshot's reading does not hang on where exactly a cell's
// edge is, inside a frame of three rings (colour 0, colour 15, colour 0,
// each of equal-colour full blocks: solid whatever the font makes of
// U+2588, and a bright box on a light or a dark desktop). Pages 1 to 4
// hold one glyph each (light, medium, dark shade, full block) as 32 x 8
// blocks, 70 x 22 cells in all, so that a page fits an 80 x 25 window
// with the command line above it; page 5 holds all four, one quarter
// each, for a big window. A page's number is marked in the inner ring:
// its top row is bright at column chart_mark_column(page).

inline constexpr int chart_pages = 5;
inline constexpr int chart_all_page = 5;
inline constexpr int chart_rings = 3;
inline constexpr int chart_blocks_across = 32;  // a glyph's 256 attributes
inline constexpr int chart_blocks_down = 8;

struct ChartSize {
  int columns;  // in cells, rings included
  int rows;
};

inline constexpr ChartSize chart_size(int page) {
  return page == chart_all_page
             ? ChartSize{4 * chart_blocks_across + 2 * chart_rings,
                         4 * chart_blocks_down + 2 * chart_rings}
             : ChartSize{2 * chart_blocks_across + 2 * chart_rings,
                         2 * chart_blocks_down + 2 * chart_rings};
}

inline constexpr int chart_mark_column(int page) { return 2 + 2 * page; }

// The page's cell whose block starts at column x, row y of the page
// (counted from 0 at the frame's outer corner), or -1 where none does.
// Every cell has one block on its glyph's page and one on page 5.
int chart_block_cell(int page, int x, int y);

// Where the block of cell starts on page: false where the page has none.
bool chart_block_at(int page, int cell, int* x, int* y);

// The page as a sprite's cells.
SpriteCells chart_page(int page);

#endif  // QUORVEL_FIT_CHART_H_
