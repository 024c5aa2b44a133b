#ifndef QUORVEL_VIEW_PNG_VIEW_H_
#define QUORVEL_VIEW_PNG_VIEW_H_

#include <string>

#include "cells/cell.h"
#include "cells/cell_look.h"

// Writes a PNG of the sprite as a console shows it: each cell a block of
// cell_width x cell_height pixels with its shade drawn as the console font
// draws it (light: one pixel in four of the foreground, at even column and
// row; medium: a checkerboard, lit where column + row is even; dark: all
// but odd column and odd row; full: all), in console's colours. With
// flat, one pixel per cell in the cell's look (cell_look). Goes through
// the same temporary-file-and-rename writer as sprites; a sprite with no
// cells writes nothing. Returns 0, or sets
// *err to the line and returns the exit status.
int write_png_view(const SpriteCells& cells, const char* path, int cell_width,
                   int cell_height, bool flat, Console console,
                   std::string* err);

#endif  // QUORVEL_VIEW_PNG_VIEW_H_
