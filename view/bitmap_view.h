#ifndef QUORVEL_VIEW_BITMAP_VIEW_H_
#define QUORVEL_VIEW_BITMAP_VIEW_H_

#include <cstdint>
#include <string>

#include "view/sprite_cells.h"

// What write_bitmap_view found: the cells that will not convert back, and
// the first of them by row, then column.
struct CellsLost {
  uint64_t count = 0;
  int row = 0;
  int column = 0;
};

// Writes a 24-bit uncompressed bitmap of the sprite, one pixel per cell,
// that converts back to the same sprite: each cell takes the colour of the
// lowest-index palette entry that has this cell and that the converter
// chooses for its own colour. A cell that no colour gives takes the colour
// of the cell, among those that one gives, whose flat colour is nearest its
// own (sum of channel differences; ties to the lowest palette index). Goes
// through the temporary-file-and-rename writer. Returns 0
// and fills *lost, or sets *err to the line and returns the
// exit status.
int write_bitmap_view(const SpriteCells& cells, const char* path,
                      CellsLost* lost, std::string* err);

#endif  // QUORVEL_VIEW_BITMAP_VIEW_H_
