#ifndef QUORVEL_CELLS_REACHABLE_CELLS_H_
#define QUORVEL_CELLS_REACHABLE_CELLS_H_

#include <cstdint>

// The cells quorvel writes: a cell is reachable when some colour converts
// to it, and 174 of the 1,024 are. Each comes with the colour that gives
// it: the colour of the lowest palette entry that the converter chooses for
// its own colour and that has this cell (tests/reachable_cells_test.cc
// holds the table to the converter's palette).

struct ReachableCell {
  unsigned char attribute;
  unsigned char shade;
  unsigned char entry;  // the palette entry, for ties between looks
  uint32_t rgb;         // its colour, 0xRRGGBB
};

inline constexpr int reachable_count = 174;

// By cell number (cells/cell.h).
extern const ReachableCell reachable_cells[reachable_count];

// The reachable cell, or null for a cell that no colour gives.
const ReachableCell* reachable(int cell);

#endif  // QUORVEL_CELLS_REACHABLE_CELLS_H_
