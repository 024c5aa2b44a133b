#include "cells/reachable_cells.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "cells/cell.h"
#include "sprite/palette.h"

namespace {

int red(uint32_t rgb) { return rgb >> 16 & 0xFF; }
int green(uint32_t rgb) { return rgb >> 8 & 0xFF; }
int blue(uint32_t rgb) { return rgb & 0xFF; }

// The table stands for the converter: a cell is in it when some colour
// converts to it, and its colour converts to it.
TEST(ReachableCells, AreTheCellsTheConverterGives) {
  // The lowest entry that the converter chooses for its own colour, by
  // cell.
  int entry_of[cell_count];
  for (int& entry : entry_of) entry = -1;
  for (int i = 0; i < 256; ++i) {
    const uint32_t rgb = palette[i].rgb;
    if (nearest_palette_index(red(rgb), green(rgb), blue(rgb)) != i) continue;
    const int cell = make_cell(palette[i].attribute, palette[i].shade);
    if (entry_of[cell] < 0) entry_of[cell] = i;
  }
  int count = 0;
  for (int cell = 0; cell < cell_count; ++cell) {
    const ReachableCell* r = reachable(cell);
    if (entry_of[cell] < 0) {
      EXPECT_EQ(r, nullptr) << cell;
      continue;
    }
    ++count;
    ASSERT_NE(r, nullptr) << cell;
    EXPECT_EQ(make_cell(r->attribute, r->shade), cell);
    EXPECT_EQ(r->entry, entry_of[cell]) << cell;
    EXPECT_EQ(r->rgb, palette[entry_of[cell]].rgb) << cell;
    EXPECT_EQ(nearest_palette_index(red(r->rgb), green(r->rgb), blue(r->rgb)),
              r->entry)
        << cell;
  }
  EXPECT_EQ(count, reachable_count);
}

}  // namespace
