#ifndef QUORVEL_VIEW_PNG_VIEW_H_
#define QUORVEL_VIEW_PNG_VIEW_H_

#include <string>

#include "cells/cell.h"
#include "cells/cell_look.h"

// Writes a PNG of the sprite as a console shows it: each cell a block of
// cell_width x cell_height pixels with its shade drawn as the console font
// draws it (view/glyph_pattern.h), in console's colours. With flat, or
// cells of one pixel, one pixel per cell in the cell's look (cell_look).
// Goes through the same temporary-file-and-rename writer as sprites; a
// sprite with no cells writes nothing. Returns 0, or sets *err to the line
// and returns the exit status.
int write_png_view(const SpriteCells& cells, const char* path, int cell_width,
                   int cell_height, bool flat, Console console,
                   std::string* err);

#endif  // QUORVEL_VIEW_PNG_VIEW_H_
