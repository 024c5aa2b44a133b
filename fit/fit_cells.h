#ifndef QUORVEL_FIT_FIT_CELLS_H_
#define QUORVEL_FIT_FIT_CELLS_H_

#include "cells/cell.h"
#include "cells/cell_look.h"
#include "cells/nearest_cell.h"
#include "fit/diffuse.h"
#include "fit/picture_fit.h"

// How a picture becomes cells, whoever asks: one picture, each of many, a
// tile, an animation's frame, the benchmark.
struct FitChoice {
  bool diffused = false;  // --dither diffusion, else none
  Diffusion diffusion;
  CellSet cells = every_cell;
  Console console = console_classic;
};

// The cells of a fit after its last row, as the choice says.
SpriteCells cells_of_fit(const FitChoice& choice, PictureFit* fit);

#endif  // QUORVEL_FIT_FIT_CELLS_H_
