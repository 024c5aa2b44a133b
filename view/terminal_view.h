#ifndef QUORVEL_VIEW_TERMINAL_VIEW_H_
#define QUORVEL_VIEW_TERMINAL_VIEW_H_

#include <cstdint>
#include <string>

#include "cells/cell.h"

// Row y of the sprite as a terminal shows it: each cell's shade glyph in
// UTF-8 (U+2591, U+2592, U+2593, U+2588) in its attribute's colours as
// 16-colour SGR codes, a code only where the colours change, and the
// colours reset before the line feed. A sprite of width 0 has no rows.
// Only the first columns cells of the row are drawn. Where colours is
// given (sixteen 0xRRGGBB in attribute order, a console's), the colours
// are those, as 24-bit SGR codes, whatever the terminal's palette.
std::string terminal_row(const SpriteCells& cells, int y, int columns,
                         const uint32_t* colours = nullptr);

// Every row of the sprite (terminal_row) to standard output, a row at a
// time since a large sprite's text runs to gigabytes, then flushed: false
// where standard output fails.
bool write_terminal_rows(const SpriteCells& cells, int columns,
                         const uint32_t* colours);

// Draws the sprite on the Windows console that standard output is (see
// output_is_console), with the attributes as they are, as the display tool
// does, each row cut to its first columns cells.
void draw_on_console(const SpriteCells& cells, int columns);

#endif  // QUORVEL_VIEW_TERMINAL_VIEW_H_
