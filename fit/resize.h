#ifndef QUORVEL_FIT_RESIZE_H_
#define QUORVEL_FIT_RESIZE_H_

#include <cstddef>
#include <memory>
#include <vector>

#include "fit/shown_axis.h"
#include "input/image_planes.h"
#include "input/picture_sink.h"

// A picture brought to columns x rows pixels as shown, from its stored rows
// as they come, so that what is held is the result and a few rows of sums,
// whatever the picture's size. Along an axis that shrinks each new pixel is
// the average of the area it covers in linear light, partial pixels by the
// share they cover, weighed and summed as stb's box filter does (the
// shown rows in eight bands, each weighed as a region of its own, as the
// resize always ran); along one that grows each new pixel repeats the
// nearest old one, so that pixel art keeps its edges. Turned pictures are
// weighed along their shown axes; where a turn makes the rows come in
// another order than shown the sums are the same but for rounding.
//
// The rows are the layout's (input/picture_sink.h) with three samples a
// pixel (the opacity laid over a background first, fit/background.h).
class PictureResize {
 public:
  PictureResize(const PictureLayout& layout, int columns, int rows);
  ~PictureResize();

  // The next repeat stored rows, from the top, three samples a pixel.
  void put_rows(const StoredRow& row, int repeat);

  // After the last row: the picture as shown at columns x rows, 8-bit
  // planes apart (step 1, depth 8), 16-bit samples rounded only now.
  ImagePlanes picture();

  // What it holds besides the result and a few rows of sums (a sprite's
  // rows), for the picture's stored width: rows of samples, in bytes.
  static size_t bytes_for(int width);

 private:
  struct Shrink;
  PictureLayout layout_;
  ShownAxis across_;  // the stored rows' axis as shown
  ShownAxis down_;    // the stored columns'
  int columns_;
  int rows_;
  int shrunk_columns_;  // the size before growing
  int shrunk_rows_;
  int next_row_ = 0;  // the stored row that comes next
  // The shrunk picture, shown, three planes apart.
  std::shared_ptr<unsigned char> shrunk_;
  std::unique_ptr<Shrink> shrink_;  // null where nothing shrinks
};

#endif  // QUORVEL_FIT_RESIZE_H_
