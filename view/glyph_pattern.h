#ifndef QUORVEL_VIEW_GLYPH_PATTERN_H_
#define QUORVEL_VIEW_GLYPH_PATTERN_H_

#include <vector>

// Which pixels of a cell a shade glyph lights in the foreground colour, at
// any cell size. The console fonts' glyphs repeat over 2 x 2 pixels: light
// shade one pixel of four (even column, even row), medium two (column +
// row even), dark three (all but odd column and odd row), full block all.
// At even cell sizes that is the whole rule. At odd ones a cell would light
// the wrong share and two cells would meet in a seam, so each cell lights
// exactly its share, round((shade + 1) / 4 x width x height) halves up, of
// one pattern laid over the whole picture: the 2 x 2 positions in an order
// (the glyph's own first, the ones beside none of them next), and within a
// position the 2 x 2 blocks in the order of an 8 x 8 ordered-dither
// matrix, so that what a cell adds or leaves out is spread evenly.
class GlyphPattern {
 public:
  GlyphPattern(int cell_width, int cell_height);

  // Which pixels the glyph of shade lights in the cell at column x, row y
  // of the sprite: cell_width x cell_height, rows from the top, 1 lit. An
  // odd size's is worked out in *scratch; an even size's is the same in
  // every cell.
  const std::vector<unsigned char>& lit(
      int shade, int x, int y, std::vector<unsigned char>* scratch) const;

 private:
  void fill(int shade, int x, int y, std::vector<unsigned char>* lit) const;

  int width_;
  int height_;
  bool even_;
  std::vector<unsigned char> even_lit_[4];
};

#endif  // QUORVEL_VIEW_GLYPH_PATTERN_H_
