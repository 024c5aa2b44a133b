#ifndef QUORVEL_INPUT_PICTURE_ROWS_H_
#define QUORVEL_INPUT_PICTURE_ROWS_H_

#include <cstddef>
#include <memory>

#include "input/image_planes.h"

// Where a decoder puts the rows it decodes: the picture as a viewer shows
// it, its pixels interleaved (step 3, or 4 with the opacity). Each stored
// row is turned by the picture's EXIF orientation on its way in, so that a
// rotated photo needs no second copy.
// orientation is EXIF's number: 1 as stored, 2 mirrored left to right, 3
// turned half round, 4 mirrored top to bottom, 5 mirrored along the
// diagonal, 6 turned a quarter clockwise, 7 mirrored along the other
// diagonal, 8 turned a quarter anticlockwise; any other is taken as 1.
class PictureRows {
 public:
  // Planes for a picture stored as width x height pixels of depth bits a
  // sample (8 or 16), with one for the opacity where opacity is set.
  // Throws std::bad_alloc.
  PictureRows(int width, int height, int orientation, bool opacity,
              int depth = 8);

  // Stored row y (0 at the top) of width pixels, channels samples a pixel:
  // 1 grey, 2 grey and opacity, 3 red green blue, 4 with opacity; at depth
  // 16 each sample is two bytes, the high one first, as PNG stores them.
  // Opacity is dropped where the planes have none; a picture without any
  // is opaque.
  void put_row(int y, const unsigned char* samples, int channels);

  // Stored row y as put_row takes it with channels samples a pixel (3 or
  // 4), for decoders that build a row in several passes.
  void get_row(int y, unsigned char* samples, int channels) const;

  // The planes as shown; they live on after this is gone.
  ImagePlanes planes() const { return planes_; }

 private:
  // Where stored pixel 0 of row y lands in a plane, and how far on each
  // next pixel of the row lands.
  size_t row_start(int y) const;
  std::ptrdiff_t pixel_step() const;

  int width_;
  int height_;
  int orientation_;
  ImagePlanes planes_;
};

#endif  // QUORVEL_INPUT_PICTURE_ROWS_H_
