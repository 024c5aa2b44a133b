#ifndef QUORVEL_FIT_CHOOSE_H_
#define QUORVEL_FIT_CHOOSE_H_

#include "cells/cell.h"
#include "cells/cell_look.h"
#include "input/image_planes.h"

// The reachable cell (cells/reachable_cells.h) for every pixel of
// picture: the one whose look on console is nearest the pixel's colour by
// CIEDE2000, the one of the lowest palette entry on a tie. Only reachable
// cells, since a cell no colour gives could not come back from the bitmap.
SpriteCells choose_nearest_cells(const ImagePlanes& picture, Console console);

#endif  // QUORVEL_FIT_CHOOSE_H_
