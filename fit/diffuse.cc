#include "fit/diffuse.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "cells/colour.h"
#include "cells/nearest_cell.h"

SpriteCells choose_diffused_cells(const ImagePlanes& picture, Console console,
                                  CellSet set, double intensity) {
  const NearestCell nearest(console, set);
  const int width = picture.width;
  SpriteCells cells;
  cells.resize(width, picture.height);
  // The error passed on to this row and the next, three channels a pixel,
  // with a pixel of room on either side.
  std::vector<double> here(3 * (width + 2));
  std::vector<double> below(3 * (width + 2));
  const unsigned char* const planes[3] = {picture.red, picture.green,
                                          picture.blue};
  for (int y = 0; y < picture.height; ++y) {
    const bool leftwards = y % 2 == 1;
    const int step = leftwards ? -1 : 1;
    std::fill(below.begin(), below.end(), 0.0);
    for (int k = 0; k < width; ++k) {
      const int x = leftwards ? width - 1 - k : k;
      const size_t at = static_cast<size_t>(y) * width + x;
      double* const error = &here[3 * (x + 1)];
      double wanted[3];
      for (int c = 0; c < 3; ++c) {
        wanted[c] = std::min(
            1.0, std::max(0.0, linear_from_srgb(planes[c][at]) + error[c]));
      }
      const int cell =
          nearest(lab_from_linear(wanted[0], wanted[1], wanted[2]));
      cells.set(at, cell);
      for (int c = 0; c < 3; ++c) {
        const double missed = (wanted[c] - nearest.light(cell)[c]) * intensity;
        error[3 * step + c] += missed * 7 / 16;
        below[3 * (x + 1 - step) + c] += missed * 3 / 16;
        below[3 * (x + 1) + c] += missed * 5 / 16;
        below[3 * (x + 1 + step) + c] += missed * 1 / 16;
      }
    }
    here.swap(below);
  }
  return cells;
}
