#ifndef QUORVEL_SPRITE_SPRITE_FILE_H_
#define QUORVEL_SPRITE_SPRITE_FILE_H_

#include <cstddef>

// The sprite file (.spr), byte for byte:
//   0-1  width in cells, 16 bits, low byte first
//   2-3  height in cells, likewise
//   4-   one 4-byte cell per pixel, rows from the top, each from the left:
//        the shade's glyph (shade_glyph), '%' (0x25), the console attribute
//        (low four bits foreground, high four background; bit 0 blue,
//        1 green, 2 red, 3 bright), 0x00
// No signature, palette or trailer. It is written beside the image, under
// the image's path with its last four characters replaced by ".spr".

// The glyph byte written for each shade: light, medium, dark shade, full
// block. These are the bytes the display tool expects, not code page 437's.
extern const unsigned char shade_glyph[4];

// The whole sprite file, laid out as above. Kept until the process ends.
extern unsigned char* sprite_buffer;

size_t sprite_file_size(int columns, int rows);

// Overwrites the last four characters of path with ".spr".
void make_sprite_path(char* path);

// Lays width, height and the grids of map_image out in sprite_buffer.
void fill_sprite_buffer();

#endif  // QUORVEL_SPRITE_SPRITE_FILE_H_
