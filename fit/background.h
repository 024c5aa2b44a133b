#ifndef QUORVEL_FIT_BACKGROUND_H_
#define QUORVEL_FIT_BACKGROUND_H_

#include <cstdint>

#include "input/image_planes.h"

// The image laid over background (0xRRGGBB) where it has an opacity: each
// channel lin(colour) x a + lin(background) x (1 - a) in linear light, a
// the opacity from 0 to 1, encoded as sRGB and rounded half up. An image
// without one comes back as it is. 16-bit samples stay 16-bit, each
// rounded half up.
ImagePlanes over_background(const ImagePlanes& image, uint32_t background);

#endif  // QUORVEL_FIT_BACKGROUND_H_
