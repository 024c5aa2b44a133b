#ifndef QUORVEL_FIT_DIFFUSE_H_
#define QUORVEL_FIT_DIFFUSE_H_

#include <vector>

#include "cells/cell.h"
#include "cells/cell_look.h"
#include "cells/nearest_cell.h"
#include "input/image_planes.h"

// The colour each pixel of a dither asks for is rounded in CIELAB to
// 1 / diffusion_grid of a unit, far below what a person tells apart, so
// that the colours a dither wanders among repeat and the look of each is
// found once.
inline constexpr double diffusion_grid = 8;

// How error diffusion goes.
struct Diffusion {
  // The share of what a look misses that is passed on, 0 to 1.
  double intensity = 0.75;
  // A pixel whose area of the picture is one colour alone (flat), where a
  // look shows that colour within this CIEDE2000, gets that look and
  // neither takes nor passes on error: pixel art and flat grounds stay
  // clean, while a flat colour no look shows closely is still dithered.
  double flat_look_within = 2.0;
};

// The cells of the set for picture with error diffusion: rows alternately
// left to right and right to left, each pixel's colour plus the error
// passed on to it (in linear light, each channel held to 0 to 1) gets the
// cell whose look on console is nearest by CIEDE2000 (the colour rounded
// to the grid above), and the intensity of
// what that look misses is passed on as Floyd and Steinberg weigh it: 7/16
// ahead, 3/16 below behind, 5/16 below, 1/16 below ahead. From a distance
// the cells average to the picture's colours more closely than each
// nearest look. flat (fit/flat_areas.h; null where none is known) marks
// the pixels of flat areas.
SpriteCells choose_diffused_cells(const ImagePlanes& picture,
                                  const std::vector<unsigned char>* flat,
                                  Console console, CellSet cells,
                                  const Diffusion& diffusion);

#endif  // QUORVEL_FIT_DIFFUSE_H_
