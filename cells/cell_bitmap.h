#ifndef QUORVEL_CELLS_CELL_BITMAP_H_
#define QUORVEL_CELLS_CELL_BITMAP_H_

#include <cstdint>
#include <string>

#include "cells/cell.h"
#include "cells/cell_look.h"

// What write_cell_bitmap found: the cells that will not convert back, and
// the first of them by row, then column.
struct CellsLost {
  uint64_t count = 0;
  int row = 0;
  int column = 0;
};

// Writes a 24-bit uncompressed bitmap of the sprite, one pixel per cell,
// that converts back to the same sprite: each cell takes the colour that
// gives it (cells/reachable_cells.h). A cell that no colour gives takes
// that of its stand-in (stand_in_cell), the reachable cell
// whose look on console is nearest. Goes through the
// temporary-file-and-rename writer. Returns 0 and fills *lost, or sets
// *err to the line and returns the exit status.
int write_cell_bitmap(const SpriteCells& cells, const char* path,
                      Console console, CellsLost* lost, std::string* err);

// The size in bytes of that bitmap for columns x rows cells (a bitmap
// holds at most 4 GB: its header counts the size in 32 bits).
uint64_t cell_bitmap_size(int columns, int rows);

#endif  // QUORVEL_CELLS_CELL_BITMAP_H_
