#ifndef QUORVEL_FIT_RESIZE_H_
#define QUORVEL_FIT_RESIZE_H_

#include <vector>

#include "input/image_planes.h"

// A picture's red, green and blue planes, row 0 at the top, sRGB.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> red;
  std::vector<unsigned char> green;
  std::vector<unsigned char> blue;
};

// The image brought to columns x rows pixels, an axis at a time. Along an
// axis that shrinks each new pixel is the average of the area it covers
// in linear light, partial pixels by the share they cover (stb's box
// filter); along one that grows each new pixel repeats the nearest old
// one, so that pixel art keeps its edges. The same size copies.
Picture resize_picture(const ImagePlanes& image, int columns, int rows);

#endif  // QUORVEL_FIT_RESIZE_H_
