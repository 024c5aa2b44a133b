#ifndef QUORVEL_SPRITE_SPRITE_FILE_H_
#define QUORVEL_SPRITE_SPRITE_FILE_H_

#include <cstddef>
#include <vector>

#include "sprite/cell_grid.h"
#include "sprite/sprite_format.h"

// Writes the sprite file (its layout: sprite/sprite_format.h) beside the
// image, under the image's path with its last four characters replaced by
// ".spr".

// The whole sprite file, laid out as sprite_format.h says. Kept until the process ends.
extern unsigned char* sprite_buffer;

// Overwrites the last four characters of path with ".spr".
void make_sprite_path(char* path);

// Lays width, height and the grids of map_image out in sprite_buffer.
void fill_sprite_buffer();

// The sprite file of cells, for a program that holds its cells itself.
std::vector<unsigned char> sprite_file_bytes(const SpriteCells& cells);

#endif  // QUORVEL_SPRITE_SPRITE_FILE_H_
