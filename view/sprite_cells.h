#ifndef QUORVEL_VIEW_SPRITE_CELLS_H_
#define QUORVEL_VIEW_SPRITE_CELLS_H_

#include <string>

#include "sprite/cell_grid.h"

// Reads the sprite file at path. Returns true, or sets *err to the line,
// naming the file as path.
bool read_sprite(const char* path, SpriteCells* cells, std::string* err);

#endif  // QUORVEL_VIEW_SPRITE_CELLS_H_
