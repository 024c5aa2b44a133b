#ifndef QUORVEL_FIT_RESIZE_H_
#define QUORVEL_FIT_RESIZE_H_

#include "input/image_planes.h"

// The image brought to columns x rows pixels, an axis at a time. Along an
// axis that shrinks each new pixel is the average of the area it covers
// in linear light, partial pixels by the share they cover (stb's box
// filter); along one that grows each new pixel repeats the nearest old
// one, so that pixel art keeps its edges. The result's planes lie apart
// (step 1) at 8 bits, whatever the image's step and depth (16-bit samples
// are averaged first, then rounded): at the same size, 8-bit planes that
// lie apart already are shared. Its opacity, if any, is left out: lay it over a
// background first.
ImagePlanes resize_picture(const ImagePlanes& image, int columns, int rows);

#endif  // QUORVEL_FIT_RESIZE_H_
