#ifndef QUORVEL_FIT_FIT_SIZE_H_
#define QUORVEL_FIT_FIT_SIZE_H_

#include <cstdint>

// The sprite's size in cells for a picture of width x height pixels, shown
// in cells of cell_width x cell_height pixels. columns and rows are what
// was asked for, 0 where nothing was: both given, exactly that; one, the
// other so that the sprite keeps the picture's proportions on the screen,
// max(1, round(columns x height / width x cell_width / cell_height)), halves
// up, and the converse; neither, the largest that keeps the proportions so
// and fits a console's default window and the picture's width: at most 80
// columns, 25 rows and width columns (a picture too tall for one column
// gets 1 x 25). The result may exceed what a sprite can hold; the caller
// checks.
struct FitSize {
  uint64_t columns = 0;
  uint64_t rows = 0;
};

FitSize fit_size(int width, int height, int columns, int rows, int cell_width,
                 int cell_height);

#endif  // QUORVEL_FIT_FIT_SIZE_H_
