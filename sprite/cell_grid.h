#ifndef QUORVEL_SPRITE_CELL_GRID_H_
#define QUORVEL_SPRITE_CELL_GRID_H_

#include <vector>

// A sprite's cells, rows from the top, as a program holds them: each cell's
// console attribute (foreground in the low four bits, background in the
// high four) and its shade, 0 to 3 for light, medium and dark shade and
// full block.
struct SpriteCells {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> attribute;
  std::vector<unsigned char> shade;
};

#endif  // QUORVEL_SPRITE_CELL_GRID_H_
