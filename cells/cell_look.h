#ifndef QUORVEL_CELLS_CELL_LOOK_H_
#define QUORVEL_CELLS_CELL_LOOK_H_

#include <array>
#include <cstdint>

#include "cells/cell.h"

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

// How a console draws the shade glyphs, where nothing has been measured.
enum ShadeModel {
  // Even patterns of pixels: the glyph's share of the cell in the
  // foreground colour, mixed in linear light (bitmap fonts, Windows
  // Terminal's own glyphs).
  shades_in_light,
  // Windows Terminal's Direct2D drawing (no GPU): the glyph's share as a
  // flat alpha of 64, 128, 191 or 255 out of 255, blended in sRGB codes.
  shades_direct2d,
};

// A cell's look in linear light, red, green and blue, 0 to 1 each.
using CellLight = std::array<double, 3>;
using ConsoleLooks = std::array<CellLight, cell_count>;

// The console of these sixteen colours drawing shades by model (the first
// overload: shades_in_light).
Console console_of(const uint32_t colours[16], ShadeModel model);

// The console whose cells look as measured: colours as for console_of,
// looks by cell number.
Console console_measured(const uint32_t colours[16], const ConsoleLooks& looks);

// The console named on a command line: "classic", "campbell", or the name
// of one of Windows Terminal's built-in schemes (cells/console_schemes.h,
// "one-half-dark" for One Half Dark). False for any other name.
bool console_named(const char* name, Console* console);

// The console's sixteen colours in attribute order, as 0xRRGGBB.
const uint32_t* console_colours(Console console);

// The colour a cell (cells/cell.h) shows from a distance, where a screen's
// light adds up. Modelled in light: each channel lin(fg) x c + lin(bg) x
// (1 - c) in linear light, c the glyph's share (shade + 1) / 4, encoded as
// sRGB and rounded half up; so a modelled look is an sRGB colour, and
// cell_light is that colour decoded. Measured: as measured, unrounded.
const CellLight& cell_light(int cell, Console console);

// The same as an sRGB colour rounded half up: rgb gets red, green, blue.
void cell_look(int cell, Console console, unsigned char* rgb);

#endif  // QUORVEL_CELLS_CELL_LOOK_H_
