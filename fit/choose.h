#ifndef QUORVEL_FIT_CHOOSE_H_
#define QUORVEL_FIT_CHOOSE_H_

#include "cells/cell.h"
#include "cells/cell_look.h"
#include "cells/nearest_cell.h"
#include "input/image_planes.h"

// The cell of the set for every pixel of picture: the one whose look on
// console is nearest the pixel's colour by CIEDE2000 (NearestCell, with
// its rule for ties).
SpriteCells choose_nearest_cells(const ImagePlanes& picture, Console console,
                                 CellSet cells);

#endif  // QUORVEL_FIT_CHOOSE_H_
