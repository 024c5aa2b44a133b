#ifndef QUORVEL_CELLS_SPRITE_BYTES_H_
#define QUORVEL_CELLS_SPRITE_BYTES_H_

#include <vector>

#include "cells/cell.h"
#include "cells/sprite_format.h"

// Cells laid out as the sprite file's bytes (cells/sprite_format.h).

// The header of a sprite of columns x rows cells, into header.
void put_sprite_header(int columns, int rows, unsigned char* header);

// One row of columns cells, given as their shades and attributes, into
// out: sprite_cell_size bytes a cell.
void put_sprite_row(const unsigned char* shade, const unsigned char* attribute,
                    int columns, unsigned char* out);

// The whole sprite file of cells.
std::vector<unsigned char> sprite_file_bytes(const SpriteCells& cells);

#endif  // QUORVEL_CELLS_SPRITE_BYTES_H_
