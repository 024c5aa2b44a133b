#ifndef QUORVEL_CELLS_SPRITE_FORMAT_H_
#define QUORVEL_CELLS_SPRITE_FORMAT_H_

#include <cstddef>
#include <cstdint>

// The sprite file (.spr), byte for byte, as the converter writes it and
// every program reads it:
//
//   offset  size                  content
//   0       2                     width in cells, low byte first
//   2       2                     height in cells, low byte first
//   4       4 x width x height    the cells, rows from the top, each row
//                                 from the left
//
// Each cell is four bytes:
//   0  the glyph of its shade (shade_glyph)
//   1  '%' (0x25)
//   2  the console attribute: low four bits the foreground, high four the
//      background (bit 0 blue, 1 green, 2 red, 3 bright)
//   3  0x00
//
// No signature, palette or trailer: the header's size is the only check a
// reader has. One pixel of the picture is one cell, so each side is at most
// 65535 (max_sprite_side in input/side_limit.h).

constexpr size_t sprite_header_size = 4;
constexpr size_t sprite_cell_size = 4;
constexpr unsigned char cell_mark = '%';  // byte 1 of every cell
constexpr unsigned char cell_end = 0x00;  // byte 3 of every cell

// The glyph byte of each shade: light, medium, dark shade, full block.
// These are the display tool's own codes, not code page 437's (0xB0, 0xB1,
// 0xB2, 0xDB).
inline constexpr unsigned char shade_glyph[4] = {0x91, 0x92, 0x93, 0x88};

// The shade (0 to 3) a glyph byte stands for, or -1 for a byte that is none.
constexpr int shade_of_glyph(unsigned char glyph) {
  for (int shade = 0; shade < 4; ++shade) {
    if (shade_glyph[shade] == glyph) return shade;
  }
  return -1;
}

// The bytes of a sprite of columns x rows cells.
constexpr uint64_t sprite_file_size(uint64_t columns, uint64_t rows) {
  return sprite_header_size + sprite_cell_size * columns * rows;
}

#endif  // QUORVEL_CELLS_SPRITE_FORMAT_H_
