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

std::array<int, 1024> make_stand_ins(Console console) {
  // The reachable cells in the order of the entries that give them, so
  // that the first of equally near ones has the lowest entry.
  std::vector<int> reachable;
  std::vector<Lab> reachable_looks;
  for (int i = 0; i < 256; ++i) {
    const int cell = palette[i].attribute * 4 + palette[i].shade;
    if (entries()[cell] != i) continue;
    reachable.push_back(cell);
    reachable_looks.push_back(look_in_lab(cell, console));
  }
  std::array<int, 1024> stand_in;
  for (int cell = 0; cell < 1024; ++cell) {
    stand_in[cell] = cell;
    if (entries()[cell] >= 0) continue;
    const Lab look = look_in_lab(cell, console);
    double best = 0;
    for (size_t k = 0; k < reachable.size(); ++k) {
      const double difference = ciede2000(look, reachable_looks[k]);
      if (k == 0 || difference < best) {
        best = difference;
        stand_in[cell] = reachable[k];
      }
    }
  }
  return stand_in;
}

}  // namespace

int reachable_entry(int cell) { return entries()[cell]; }

int stand_in_cell(int cell, Console console) {
  static const std::array<int, 1024> classic = make_stand_ins(console_classic);
  static const std::array<int, 1024> campbell =
      make_stand_ins(console_campbell);
  return (console == console_campbell ? campbell : classic)[cell];
}
