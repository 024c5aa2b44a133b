#ifndef QUORVEL_CELLS_NEAREST_CELL_H_
#define QUORVEL_CELLS_NEAREST_CELL_H_

#include <array>
#include <vector>

#include "cells/cell.h"
#include "cells/cell_look.h"
#include "cells/colour.h"

// The reachable cells (cells/reachable_cells.h) as one console shows them,
// and the one that looks nearest a colour.
class NearestCell {
 public:
  explicit NearestCell(Console console);

  // The reachable cell whose look is nearest colour by CIEDE2000; the one
  // of the lowest palette entry on a tie.
  int operator()(const Lab& colour) const;

  // A reachable cell's look in linear light, red, green and blue.
  const std::array<double, 3>& light(int cell) const { return light_[cell]; }

  Console console() const { return console_; }

 private:
  struct Candidate {
    int cell;
    int entry;  // the palette entry that gives it, for ties
    Lab look;
  };
  Console console_;
  std::vector<Candidate> candidates_;  // by lightness
  std::array<std::array<double, 3>, cell_count> light_ = {};
};

// The reachable cell that stands in for cell: the cell itself when it is
// reachable; otherwise the reachable cell whose look on console is nearest
// its own by CIEDE2000, the one of the lowest palette entry on a tie.
// Worked out when first asked for; not for threads side by side.
int stand_in_cell(int cell, Console console);

#endif  // QUORVEL_CELLS_NEAREST_CELL_H_
