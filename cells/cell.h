#ifndef QUORVEL_CELLS_CELL_H_
#define QUORVEL_CELLS_CELL_H_

#include <cstddef>
#include <vector>

// A console character cell: its attribute (foreground colour in the low four
// bits, background in the high four; bit 0 blue, 1 green, 2 red, 3 bright)
// and its shade, 0 to 3 for light, medium and dark shade and full block. A
// cell as one number is attribute x 4 + shade, 0 to cell_count - 1.

constexpr int cell_count = 1024;

constexpr int make_cell(int attribute, int shade) {
  return attribute * 4 + shade;
}
constexpr unsigned char cell_attribute(int cell) {
  return static_cast<unsigned char>(cell >> 2);
}
constexpr int cell_shade(int cell) { return cell & 3; }

// A sprite's cells, rows from the top, as a program holds them.
struct SpriteCells {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> attribute;
  std::vector<unsigned char> shade;

  // Room for columns x rows cells.
  void resize(int columns, int rows) {
    width = columns;
    height = rows;
    const size_t count = static_cast<size_t>(columns) * rows;
    attribute.resize(count);
    shade.resize(count);
  }

  // The cell at index at (row x width + column) as a number, and set.
  int cell(size_t at) const { return make_cell(attribute[at], shade[at]); }
  void set(size_t at, int cell) {
    attribute[at] = cell_attribute(cell);
    shade[at] = static_cast<unsigned char>(cell_shade(cell));
  }
};

#endif  // QUORVEL_CELLS_CELL_H_
