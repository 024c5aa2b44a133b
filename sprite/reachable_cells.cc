#include "sprite/reachable_cells.h"

#include <array>
#include <cstdint>

#include "sprite/colour.h"
#include "sprite/nearest_cell.h"
#include "sprite/palette.h"

namespace {

std::array<int, 1024> make_entries() {
  std::array<int, 1024> entry;
  entry.fill(-1);
  for (int i = 0; i < 256; ++i) {
    const uint32_t rgb = palette[i].rgb;
    // An entry whose colour an earlier entry also has is never chosen.
    if (nearest_palette_index(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF) != i) {
      continue;
    }
    const int cell = palette[i].attribute * 4 + palette[i].shade;
    if (entry[cell] < 0) entry[cell] = i;
  }
  return entry;
}

const std::array<int, 1024>& entries() {
  static const std::array<int, 1024> table = make_entries();
  return table;
}

// The stand-ins worked out so far: -1 where not yet. Only a cell that no
// colour gives needs one, and most sprites have none of those: each is
// worked out when first asked for.
struct StandIns {
  explicit StandIns(Console console) : nearest(console) { known.fill(-1); }

  int operator()(int cell) {
    if (known[cell] < 0) {
      if (entries()[cell] >= 0) {
        known[cell] = cell;
      } else {
        unsigned char rgb[3];
        cell_look(static_cast<unsigned char>(cell >> 2), cell & 3,
                  nearest.console(), rgb);
        known[cell] = nearest(lab_from_srgb(rgb[0], rgb[1], rgb[2]));
      }
    }
    return known[cell];
  }

  NearestCell nearest;
  std::array<int, 1024> known;
};

}  // namespace

int reachable_entry(int cell) { return entries()[cell]; }

int stand_in_cell(int cell, Console console) {
  static StandIns classic(console_classic);
  static StandIns campbell(console_campbell);
  return (console == console_campbell ? campbell : classic)(cell);
}
