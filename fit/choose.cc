#include "fit/choose.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "cells/colour.h"
#include "cells/nearest_cell.h"
#include "fit/lines.h"
#include "system/side_by_side.h"

void expect_planes_apart(const ImagePlanes& picture) {
  if (picture.step != 1 || picture.depth != 8) {
    throw std::logic_error(damage_layout_not_apart);
  }
}

SpriteCells choose_nearest_cells(const ImagePlanes& picture, Console console,
                                 CellSet set) {
  expect_planes_apart(picture);
  const NearestCell nearest(console, set);
  SpriteCells cells;
  cells.resize(picture.width, picture.height);
  // Each pixel on its own, so rows side by side; CIEDE2000 is most of the
  // time a picture takes.
  side_by_side(picture.height, [&](int first, int end) {
    // Pictures repeat their colours, icons and pixel art most of all.
    std::unordered_map<uint32_t, int> known;
    const size_t to = static_cast<size_t>(end) * picture.width;
    for (size_t i = static_cast<size_t>(first) * picture.width; i < to; ++i) {
      const uint32_t rgb = static_cast<uint32_t>(picture.red[i]) << 16 |
                           static_cast<uint32_t>(picture.green[i]) << 8 |
                           picture.blue[i];
      auto found = known.find(rgb);
      if (found == known.end()) {
        const int cell = nearest(
            lab_from_srgb(picture.red[i], picture.green[i], picture.blue[i]));
        found = known.emplace(rgb, cell).first;
      }
      cells.set(i, found->second);
    }
  });
  return cells;
}
