#ifndef QUORVEL_CELLS_CELL_LOOK_H_
#define QUORVEL_CELLS_CELL_LOOK_H_

#include <cstdint>

// How a console shows a cell: its attribute's two colours, and its glyph
// covering a quarter (light shade), half, three quarters or all (full
// block) of the cell in the foreground colour.

// A console the program knows, by its sixteen colours: the classic Windows
// console's, Campbell (the default of today's Windows consoles), or any
// other it has been told of (a Windows Terminal scheme, console_named). A
// small handle: every copy stands for one console, and two consoles of the
// same colours are the same.
struct Console {
  int id = 0;
  bool operator==(const Console& other) const { return id == other.id; }
  bool operator!=(const Console& other) const { return id != other.id; }
};
inline constexpr Console console_classic{0};
inline constexpr Console console_campbell{1};

// The console of these sixteen colours in attribute order (bit 0 blue, 1
// green, 2 red, 3 bright), as 0xRRGGBB: one known already, or a new one.
// A program makes its consoles before any work side by side.
Console console_of(const uint32_t colours[16]);

// The console named on a command line: "classic", "campbell", or the name
// of one of Windows Terminal's built-in schemes (cells/console_schemes.h,
// "one-half-dark" for One Half Dark). False for any other name.
bool console_named(const char* name, Console* console);

// The console's sixteen colours in attribute order, as 0xRRGGBB.
const uint32_t* console_colours(Console console);

// The colour a cell (cells/cell.h) shows from a distance, where a screen's
// light adds up: each channel lin(fg) x c + lin(bg) x (1 - c) in linear
// light, c the glyph's share (shade + 1) / 4, encoded as sRGB and rounded
// half up. rgb gets red, green, blue.
void cell_look(int cell, Console console, unsigned char* rgb);

#endif  // QUORVEL_CELLS_CELL_LOOK_H_
