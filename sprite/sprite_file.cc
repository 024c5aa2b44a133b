#include "sprite/sprite_file.h"

#include <cstring>

#include "sprite/error_line.h"
#include "sprite/input_check.h"
#include "sprite/map_image.h"
#include "sprite/output_file.h"

const unsigned char shade_glyph[4] = {0x91, 0x92, 0x93, 0x88};

unsigned char* sprite_buffer = nullptr;

size_t sprite_file_size(int columns, int rows) {
  return 4 + 4 * static_cast<size_t>(columns) * static_cast<size_t>(rows);
}

void make_sprite_path(char* path) {
  std::memcpy(path + std::strlen(path) - 4, ".spr", 4);
}

void fill_sprite_buffer() {
  sprite_buffer = new unsigned char[sprite_file_size(width, height)];
  sprite_buffer[0] = static_cast<unsigned char>(width & 0xFF);
  sprite_buffer[1] = static_cast<unsigned char>((width >> 8) & 0xFF);
  sprite_buffer[2] = static_cast<unsigned char>(height & 0xFF);
  sprite_buffer[3] = static_cast<unsigned char>((height >> 8) & 0xFF);
  unsigned char* cell = sprite_buffer + 4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      cell[0] = shade_glyph[shade_grid[y][x]];
      cell[1] = '%';
      cell[2] = attribute_grid[y][x];
      cell[3] = 0;
      cell += 4;
    }
  }
}

int convert_to_sprite(char* path) {
  const int refused = check_input(path);
  if (refused != 0) return refused;
  map_image(path);
  if (width > max_sprite_side || height > max_sprite_side) {
    print_error_line(too_large_message);
    return 1;
  }
  make_sprite_path(path);
  fill_sprite_buffer();
  switch (write_output_file(path, sprite_buffer,
                            sprite_file_size(width, height))) {
    case output_written:
      return 0;
    case output_not_opened:
      print_error_line(
          "Output file cannot be written. Check permissions in the folder.");
      return 1;
    case output_incomplete:
      break;
  }
  print_error_line("Output file could not be written completely.");
  return 1;
}
