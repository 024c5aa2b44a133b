#ifndef QUORVEL_SPRITE_SPRITE_FILE_H_
#define QUORVEL_SPRITE_SPRITE_FILE_H_

#include <cstddef>

// The glyph byte written for each shade: light, medium, dark shade, full
// block. These are the bytes the display tool expects, not code page 437's.
extern const unsigned char shade_glyph[4];

// The whole sprite file: a 4-byte header (width, then height, 16 bits each,
// low byte first) and one 4-byte cell per pixel (glyph, '%', attribute, 0),
// rows from the top. Kept until the process ends.
extern unsigned char* sprite_buffer;

size_t sprite_file_size(int columns, int rows);

// Overwrites the last four characters of path with ".spr".
void make_sprite_path(char* path);

// Lays width, height and the grids of map_image out in sprite_buffer.
void fill_sprite_buffer();

#endif  // QUORVEL_SPRITE_SPRITE_FILE_H_
