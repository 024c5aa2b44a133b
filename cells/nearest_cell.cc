#include "cells/nearest_cell.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <unordered_map>

#include "cells/reachable_cells.h"

namespace {

// CIEDE2000 is at least the lightness difference over S_L, and S_L is at
// most 1 + 0.015 x 50^2 / sqrt(20 + 50^2) < 1.75 for lightness from 0 to
// 100 (the chroma and hue terms with their cross term are never negative,
// since |R_T| < 2): a candidate further in lightness than that cannot win.
constexpr double lightness_bound = 1 / 1.75;

}  // namespace

NearestCell::NearestCell(Console console, CellSet cells) : console_(console) {
  // Each distinct look once, as the cell that wins its ties.
  struct Ranked {
    int rank;
    int cell;
    bool operator<(const Ranked& other) const { return rank < other.rank; }
  };
  std::vector<Ranked> ranked;
  for (int cell = 0; cell < cell_count; ++cell) {
    light_[cell] = cell_light(cell, console);
    const ReachableCell* r = reachable(cell);
    if (r == nullptr && cells == bitmap_cells) continue;
    ranked.push_back({r != nullptr ? r->entry : 256 + cell, cell});
  }
  std::sort(ranked.begin(), ranked.end());
  std::set<CellLight> seen;
  for (const Ranked& r : ranked) {
    const CellLight& look = light_[r.cell];
    if (!seen.insert(look).second) continue;
    candidates_.push_back(
        {r.cell, r.rank, lab_from_linear(look[0], look[1], look[2])});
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
    // The lightness term alone, with this pair's S_L, costs little and
    // rules out most candidates.
    const double dl = c.look.l - colour.l;
    const double l50 = (c.look.l + colour.l) / 2 - 50;
    const double sl = 1 + 0.015 * l50 * l50 / std::sqrt(20 + l50 * l50);
    if (std::fabs(dl) > best * sl) return;
    // So do the chroma and hue terms, without their trigonometry. A little
    // room is left, so that rounding never rules out a tie.
    if (ciede2000_floor(colour, c.look) > best * (1 + 1e-9)) return;
    const double difference = ciede2000(colour, c.look);
    if (difference < best || (difference == best && c.rank < chosen->rank)) {
      best = difference;
      chosen = &c;
    }
  };
  const auto start = std::lower_bound(
      candidates_.begin(), candidates_.end(), colour.l,
      [](const Candidate& c, double l) { return c.look.l < l; });
  // The nearest in plain CIELAB distance first, which costs little and is
  // seldom far from the answer: the nearer the best so far, the fewer
  // candidates the lightness bound leaves. It is no further in lightness
  // alone than in all three.
  const Candidate* guess = &candidates_.front();
  double guess_distance = std::numeric_limits<double>::infinity();
  const auto guess_at = [&](const Candidate& c) {
    const double dl = c.look.l - colour.l;
    if (dl * dl > guess_distance) return false;
    const double da = c.look.a - colour.a;
    const double db = c.look.b - colour.b;
    const double distance = dl * dl + da * da + db * db;
    if (distance < guess_distance) {
      guess_distance = distance;
      guess = &c;
    }
    return true;
  };
  for (auto up = start; up != candidates_.end() && guess_at(*up); ++up) {
  }
  for (auto down = start; down != candidates_.begin() && guess_at(*--down);) {
  }
  weigh(*guess);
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

namespace {

// The stand-ins worked out so far: -1 where not yet. Only a cell that no
// colour gives needs one, and most sprites have none of those: each is
// worked out when first asked for.
struct StandIns {
  explicit StandIns(Console console) : nearest(console) { known.fill(-1); }

  int operator()(int cell) {
    if (known[cell] < 0) {
      if (reachable(cell) != nullptr) {
        known[cell] = cell;
      } else {
        const CellLight& look = cell_light(cell, nearest.console());
        known[cell] = nearest(lab_from_linear(look[0], look[1], look[2]));
      }
    }
    return known[cell];
  }

  NearestCell nearest;
  std::array<int, cell_count> known;
};

}  // namespace

int stand_in_cell(int cell, Console console) {
  static std::unordered_map<int, std::unique_ptr<StandIns>> known;
  std::unique_ptr<StandIns>& stand_ins = known[console.id];
  if (!stand_ins) stand_ins = std::make_unique<StandIns>(console);
  return (*stand_ins)(cell);
}
