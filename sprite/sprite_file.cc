/*
 * Lays the sprite out in one block sized for the whole file: the header, then the rows from top to
 * bottom.
 */
#include "sprite/sprite_file.h"

#include <cstddef>

#include "cells/sprite_bytes.h"
#include "sprite/map_image.h"
#include "system/big_array.h"

unsigned char* sprite_buffer = nullptr;

void fill_sprite_buffer() {
  sprite_buffer = new_big_array(sprite_file_size(width, height));
  put_sprite_header(width, height, sprite_buffer);
  for (int y = 0; y < height; ++y) {
    // Widening y first keeps the row's offset in size_t, where a large picture could overflow int.
    put_sprite_row(shade_grid[y], attribute_grid[y], width,
                   sprite_buffer + sprite_header_size +
                       sprite_cell_size * static_cast<size_t>(y) * width);
  }
}
