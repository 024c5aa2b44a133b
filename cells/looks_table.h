#ifndef QUORVEL_CELLS_LOOKS_TABLE_H_
#define QUORVEL_CELLS_LOOKS_TABLE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "cells/cell_look.h"

// A looks table: how one console shows each cell, as measured, in a text
// file a person can read and compare.
//
//   quorvel looks table
//   # what it was measured from, one comment line each
//   colour 0 0C0C0C                 (sixteen, in attribute order)
//   ...
//   cell 0 0 0 light 12.000 12.000 12.000
//   ...
//
// A cell line holds the cell's number, its background and foreground
// colours, its glyph (light, medium, dark, full) and its look as sRGB codes
// from 0 to 255 with three decimals: rounding them moves no look by a
// thousandth of a CIEDE2000 unit, where whole codes would move one by up
// to 0.9. Lines starting with # and empty lines are skipped.

// The first line, by which a table is known.
inline constexpr char looks_table_first_line[] = "quorvel looks table";

// The table's text: the console's colours and every cell's look (as
// cell_light has them), after the comment lines from.
std::string looks_table_text(const uint32_t colours[16],
                             const ConsoleLooks& looks,
                             const std::vector<std::string>& from);

// The colours and looks a table's text holds, or false with *err (naming
// file and the line at fault).
bool read_looks_table(const std::string& text, const std::string& file,
                      uint32_t colours[16], ConsoleLooks* looks,
                      std::string* err);

#endif  // QUORVEL_CELLS_LOOKS_TABLE_H_
