#ifndef QUORVEL_CELLS_CELL_LOOK_H_
#define QUORVEL_CELLS_CELL_LOOK_H_

#include <cstdint>

// How a console shows a cell: its attribute's two colours, and its glyph
// covering a quarter (light shade), half, three quarters or all (full
// block) of the cell in the foreground colour.

// The consoles whose sixteen colours are known: the classic Windows
// console's, and Campbell, the default of today's Windows consoles.
enum Console { console_classic, console_campbell };

// The console named on a command line, "classic" or "campbell": false for
// any other name.
bool console_named(const char* name, Console* console);

// The console's sixteen colours in attribute order (bit 0 blue, 1 green,
// 2 red, 3 bright), as 0xRRGGBB.
const uint32_t* console_colours(Console console);

// The colour a cell (cells/cell.h) shows from a distance, where a screen's
// light adds up: each channel lin(fg) x c + lin(bg) x (1 - c) in linear
// light, c the glyph's share (shade + 1) / 4, encoded as sRGB and rounded
// half up. rgb gets red, green, blue.
void cell_look(int cell, Console console, unsigned char* rgb);

#endif  // QUORVEL_CELLS_CELL_LOOK_H_
