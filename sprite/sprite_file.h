#ifndef QUORVEL_SPRITE_SPRITE_FILE_H_
#define QUORVEL_SPRITE_SPRITE_FILE_H_

// The sprite file (its layout: cells/sprite_format.h) of map_image's
// grids, written beside the image under quorvel's name for it
// (cells/sprite_name.h).

// The whole sprite file. Kept until the process ends.
extern unsigned char* sprite_buffer;

// Lays width, height and the grids of map_image out in sprite_buffer.
void fill_sprite_buffer();

#endif  // QUORVEL_SPRITE_SPRITE_FILE_H_
