#ifndef QUORVEL_FIT_DIFFUSE_H_
#define QUORVEL_FIT_DIFFUSE_H_

#include "cells/cell.h"
#include "cells/cell_look.h"
#include "cells/nearest_cell.h"
#include "input/image_planes.h"

// The cells of the set for picture with error diffusion: rows alternately
// left to right and right to left, each pixel's colour plus the error
// passed on to it (in linear light, each channel held to 0 to 1) gets the
// cell whose look on console is nearest by CIEDE2000, and intensity (0 to
// 1) of what that look misses is passed on as Floyd and Steinberg weigh it:
// 7/16 ahead, 3/16 below behind, 5/16 below, 1/16 below ahead. From a
// distance the cells average to the picture's colours more closely than
// each nearest look.
SpriteCells choose_diffused_cells(const ImagePlanes& picture, Console console,
                                  CellSet cells, double intensity);

#endif  // QUORVEL_FIT_DIFFUSE_H_
