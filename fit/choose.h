#ifndef QUORVEL_FIT_CHOOSE_H_
#define QUORVEL_FIT_CHOOSE_H_

#include "cells/cell.h"
#include "cells/cell_look.h"
#include "cells/nearest_cell.h"
#include "input/image_planes.h"

// The choosers take a picture of 8-bit planes apart (step 1, depth 8), as
// the resize gives it; any other throws std::logic_error, which the
// program reports as a failure.
void expect_planes_apart(const ImagePlanes& picture);

// The cell of the set for every pixel of picture: the one whose look on
// console is nearest the pixel's colour by CIEDE2000 (NearestCell, with
// its rule for ties).
SpriteCells choose_nearest_cells(const ImagePlanes& picture, Console console,
                                 CellSet cells);

#endif  // QUORVEL_FIT_CHOOSE_H_
