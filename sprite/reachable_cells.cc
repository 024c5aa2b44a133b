#include "sprite/reachable_cells.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sprite/colour.h"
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

Lab look_in_lab(int cell, Console console) {
  unsigned char rgb[3];
  cell_look(static_cast<unsigned char>(cell >> 2), cell & 3, console, rgb);
  return lab_from_srgb(rgb[0], rgb[1], rgb[2]);
}

// The stand-ins worked out so far: -1 where not yet. Only a cell that no
// colour gives needs one, and most sprites have none of those: each is
// worked out when first asked for, against the reachable cells' looks.
struct StandIns {
  explicit StandIns(Console on) : console(on) {
    for (int i = 0; i < 256; ++i) {
      const int cell = palette[i].attribute * 4 + palette[i].shade;
      // In the order of the entries that give them, so that the first of
      // equally near ones has the lowest entry.
      if (entries()[cell] != i) continue;
      reachable.push_back(cell);
      looks.push_back(look_in_lab(cell, console));
    }
    known.fill(-1);
  }

  int operator()(int cell) {
    if (known[cell] >= 0) return known[cell];
    int chosen = cell;
    if (entries()[cell] < 0) {
      const Lab look = look_in_lab(cell, console);
      double best = 0;
      for (size_t k = 0; k < reachable.size(); ++k) {
        const double difference = ciede2000(look, looks[k]);
        if (k == 0 || difference < best) {
          best = difference;
          chosen = reachable[k];
        }
      }
    }
    known[cell] = chosen;
    return chosen;
  }

  Console console;
  std::vector<int> reachable;
  std::vector<Lab> looks;
  std::array<int, 1024> known;
};

}  // namespace

int reachable_entry(int cell) { return entries()[cell]; }

int stand_in_cell(int cell, Console console) {
  static StandIns classic(console_classic);
  static StandIns campbell(console_campbell);
  return (console == console_campbell ? campbell : classic)(cell);
}
