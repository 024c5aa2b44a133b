#include "sprite/nearest_cell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sprite/reachable_cells.h"

namespace {

// CIEDE2000 is at least the lightness difference over S_L, and S_L is at
// most 1 + 0.015 x 50^2 / sqrt(20 + 50^2) < 1.75 for lightness from 0 to
// 100 (the chroma and hue terms with their cross term are never negative,
// since |R_T| < 2): a candidate further in lightness than that cannot win.
constexpr double lightness_bound = 1 / 1.75;

}  // namespace

NearestCell::NearestCell(Console console) : console_(console) {
  for (int cell = 0; cell < 1024; ++cell) {
    if (reachable_entry(cell) < 0) continue;
    unsigned char rgb[3];
    cell_look(static_cast<unsigned char>(cell >> 2), cell & 3, console, rgb);
    candidates_.push_back(
        {cell, reachable_entry(cell), lab_from_srgb(rgb[0], rgb[1], rgb[2])});
    for (int c = 0; c < 3; ++c) light_[cell][c] = linear_from_srgb(rgb[c]);
  }
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) {
              return a.look.l < b.look.l;
            });
}

int NearestCell::operator()(const Lab& colour) const {
  double best = std::numeric_limits<double>::infinity();
  const Candidate* chosen = nullptr;
  const auto weigh = [&](const Candidate& c) {
    const double difference = ciede2000(colour, c.look);
    if (difference < best || (difference == best && c.entry < chosen->entry)) {
      best = difference;
      chosen = &c;
    }
  };
  // The nearest in plain CIELAB distance first, which costs little and is
  // seldom far from the answer: the nearer the best so far, the fewer
  // candidates the lightness bound leaves.
  const Candidate* guess = &candidates_.front();
  double guess_distance = std::numeric_limits<double>::infinity();
  for (const Candidate& c : candidates_) {
    const double dl = c.look.l - colour.l;
    const double da = c.look.a - colour.a;
    const double db = c.look.b - colour.b;
    const double distance = dl * dl + da * da + db * db;
    if (distance < guess_distance) {
      guess_distance = distance;
      guess = &c;
    }
  }
  weigh(*guess);
  const auto start = std::lower_bound(
      candidates_.begin(), candidates_.end(), colour.l,
      [](const Candidate& c, double l) { return c.look.l < l; });
  // False once candidates this far in lightness cannot win.
  const auto consider = [&](const Candidate& c) {
    if (std::fabs(c.look.l - colour.l) * lightness_bound > best) return false;
    if (&c != guess) weigh(c);
    return true;
  };
  for (auto up = start; up != candidates_.end() && consider(*up); ++up) {
  }
  for (auto down = start; down != candidates_.begin() && consider(*--down);) {
  }
  return chosen->cell;
}
