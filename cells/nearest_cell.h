#ifndef QUORVEL_CELLS_NEAREST_CELL_H_
#define QUORVEL_CELLS_NEAREST_CELL_H_

#include <array>
#include <vector>

#include "cells/cell.h"
#include "cells/cell_look.h"
#include "cells/colour.h"

// The cells a choice may take: every cell a sprite file holds, or only
// those a bitmap can give (cells/reachable_cells.h), which quorvel converts
// a bitmap back into.
enum CellSet { every_cell, bitmap_cells };

// The cells of a set as one console shows them, and the one that looks
// nearest a colour.
class NearestCell {
 public:
  explicit NearestCell(Console console, CellSet cells = bitmap_cells);

  // The cell of the set whose look is nearest colour by CIEDE2000. On a
  // tie (many cells look alike, any glyph of one colour on itself among
  // them) a cell a bitmap can give wins, the one of the lowest palette
  // entry; then the lowest cell number. So a colour that a bitmap's cell
  // shows exactly gets that cell from either set.
  int operator()(const Lab& colour) const;

  // A cell's look in linear light, red, green and blue.
  const CellLight& light(int cell) const { return light_[cell]; }

  Console console() const { return console_; }

 private:
  struct Candidate {
    int cell;
    int rank;  // for ties: the lower wins
    Lab look;
  };
  Console console_;
  std::vector<Candidate> candidates_;  // by lightness
  ConsoleLooks light_ = {};
};

// The reachable cell that stands in for cell: the cell itself when it is
// reachable; otherwise the reachable cell whose look on console is nearest
// its own by CIEDE2000, the one of the lowest palette entry on a tie.
// Worked out when first asked for; not for threads side by side.
int stand_in_cell(int cell, Console console);

#endif  // QUORVEL_CELLS_NEAREST_CELL_H_
