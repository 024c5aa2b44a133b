/*
 * Takes a fit's resized planes and gives each pixel its cell, by error diffusion or by nearest
 * look, as the choice says.
 */
#include "fit/fit_cells.h"

#include <vector>

#include "fit/choose.h"

SpriteCells cells_of_fit(const FitChoice& choice, PictureFit* fit) {
  const ImagePlanes picture = fit->picture();
  if (choice.diffused) {
    const std::vector<unsigned char> flat = fit->flat_areas();
    // No flags become null, so that the diffusion does not index an empty vector.
    return choose_diffused_cells(picture, flat.empty() ? nullptr : &flat,
                                 choice.console, choice.cells,
                                 choice.diffusion);
  }
  return choose_nearest_cells(picture, choice.console, choice.cells);
}
