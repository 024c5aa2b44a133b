#ifndef QUORVEL_FIT_FLAT_AREAS_H_
#define QUORVEL_FIT_FLAT_AREAS_H_

#include <vector>

#include "input/image_planes.h"

// For each pixel of image brought to columns x rows (fit/resize.h), 1
// where the area of image it comes from is of one colour alone, else 0:
// along an axis that shrinks, every pixel the new one covers, in part or
// whole; along one that grows or keeps its size, the one pixel it repeats.
// Rows from the top.
std::vector<unsigned char> flat_areas(const ImagePlanes& image, int columns,
                                      int rows);

#endif  // QUORVEL_FIT_FLAT_AREAS_H_
