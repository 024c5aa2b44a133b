#ifndef QUORVEL_VIEW_TERMINAL_VIEW_H_
#define QUORVEL_VIEW_TERMINAL_VIEW_H_

#include <string>

#include "view/sprite_cells.h"

// Row y of the sprite as a terminal shows it: each cell's shade glyph in
// UTF-8 (U+2591, U+2592, U+2593, U+2588) in its attribute's colours as
// 16-colour SGR codes, a code only where the colours change, and the
// colours reset before the line feed. A sprite of width 0 has no rows.
std::string terminal_row(const SpriteCells& cells, int y);

#if defined(_WIN32)
// Draws the sprite on the Windows console that standard output is, with
// the attributes as they are, as the display tool does. False when
// standard output is not a console.
bool draw_on_console(const SpriteCells& cells);
#endif

#endif  // QUORVEL_VIEW_TERMINAL_VIEW_H_
