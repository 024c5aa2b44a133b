#ifndef QUORVEL_VIEW_SPRITE_CELLS_H_
#define QUORVEL_VIEW_SPRITE_CELLS_H_

#include <string>
#include <vector>

// A sprite file's cells, rows from the top: each cell's console attribute
// (foreground in the low four bits, background in the high four) and its
// shade, 0 to 3 for light, medium and dark shade and full block.
struct SpriteCells {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> attribute;
  std::vector<unsigned char> shade;
};

// Reads the sprite file at path. Returns true, or sets *err to the line,
// naming the file as path.
bool read_sprite(const char* path, SpriteCells* cells, std::string* err);

#endif  // QUORVEL_VIEW_SPRITE_CELLS_H_
