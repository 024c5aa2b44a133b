#ifndef QUORVEL_VIEW_TERMINAL_VIEW_H_
#define QUORVEL_VIEW_TERMINAL_VIEW_H_

#include <string>

#include "view/sprite_cells.h"

// Row y of the sprite as a terminal shows it: each cell's shade glyph in
// UTF-8 (U+2591, U+2592, U+2593, U+2588) in its attribute's colours as
// 16-colour SGR codes, a code only where the colours change, and the
// colours reset before the line feed. A sprite of width 0 has no rows.
// Only the first columns cells of the row are drawn.
std::string terminal_row(const SpriteCells& cells, int y, int columns);

#if !defined(_WIN32)
// The columns of the terminal that standard output is, or 0 when it is
// redirected or the terminal does not say.
int terminal_columns();
#else
// Draws the sprite on the Windows console that standard output is, with
// the attributes as they are, as the display tool does, each row cut to
// the console's width; *columns gets that width. False when standard
// output is not a console.
bool draw_on_console(const SpriteCells& cells, int* columns);
#endif

#endif  // QUORVEL_VIEW_TERMINAL_VIEW_H_
