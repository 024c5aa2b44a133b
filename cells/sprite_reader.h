#ifndef QUORVEL_CELLS_SPRITE_READER_H_
#define QUORVEL_CELLS_SPRITE_READER_H_

#include <string>

#include "cells/cell.h"

// Reads the sprite file at path. Returns true, or sets *err to the line,
// naming the file as path.
bool read_sprite(const char* path, SpriteCells* cells, std::string* err);

#endif  // QUORVEL_CELLS_SPRITE_READER_H_
