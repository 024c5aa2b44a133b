#include "fit/diffuse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cells/colour.h"
#include "cells/nearest_cell.h"
#include "fit/choose.h"

namespace {

// The nearest look to colours asked for again: a dither wanders among a
// few looks, and the colours it asks for with it. Direct-mapped, so that
// a picture of millions of colours takes no more memory than this.
class LookCache {
 public:
  // Room for about as many colours as pixels, a million at most.
  LookCache(const NearestCell& nearest, size_t pixels) : nearest_(nearest) {
    while (bits_ < 20 && (size_t{1} << bits_) < pixels) ++bits_;
    slots_.resize(size_t{1} << bits_);
  }

  int operator()(const Lab& colour) {
    const Rounded key = rounded(colour);
    uint64_t& slot = slots_[(key.packed * 0x9E3779B97F4A7C15u) >> (64 - bits_)];
    // The key and the cell in one word: key + 1 above 10 bits of cell.
    if (slot >> 10 != key.packed + 1) {
      slot =
          (key.packed + 1) << 10 | static_cast<uint64_t>(nearest_(key.colour));
    }
    return static_cast<int>(slot & 1023);
  }

 private:
  struct Rounded {
    uint64_t packed;  // the steps of L (10 bits), a and b (12 bits each)
    Lab colour;
  };

  static Rounded rounded(const Lab& colour) {
    const double l = std::nearbyint(colour.l * diffusion_grid);
    const double a = std::nearbyint(colour.a * diffusion_grid);
    const double b = std::nearbyint(colour.b * diffusion_grid);
    // Linear light from 0 to 1 keeps L within 0 to 100 and a and b within
    // +-128: at eighths the steps fit, offset to be whole numbers.
    static_assert(diffusion_grid <= 8, "the steps must fit their bits");
    const auto bits = [](double steps, int offset, int width) {
      return static_cast<uint64_t>(static_cast<int64_t>(steps) + offset) &
             ((uint64_t{1} << width) - 1);
    };
    return {bits(l, 0, 10) << 24 | bits(a, 2048, 12) << 12 | bits(b, 2048, 12),
            {l / diffusion_grid, a / diffusion_grid, b / diffusion_grid}};
  }

  const NearestCell& nearest_;
  int bits_ = 10;
  std::vector<uint64_t> slots_;  // 0 for none
};

}  // namespace

SpriteCells choose_diffused_cells(const ImagePlanes& picture,
                                  const std::vector<unsigned char>* flat,
                                  Console console, CellSet set,
                                  const Diffusion& diffusion) {
  expect_planes_apart(picture);
  const NearestCell nearest(console, set);
  // A flat colour's nearest look, and whether it is close enough to keep:
  // flat areas repeat their colour.
  std::unordered_map<uint32_t, std::pair<int, bool>> flat_looks;
  const auto flat_look = [&](const unsigned char* rgb) {
    const uint32_t key = static_cast<uint32_t>(rgb[0]) << 16 |
                         static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
    auto found = flat_looks.find(key);
    if (found == flat_looks.end()) {
      const Lab colour = lab_from_srgb(rgb[0], rgb[1], rgb[2]);
      const int cell = nearest(colour);
      const std::array<double, 3>& light = nearest.light(cell);
      const double off =
          ciede2000(colour, lab_from_linear(light[0], light[1], light[2]));
      found = flat_looks
                  .emplace(key, std::make_pair(
                                    cell, off <= diffusion.flat_look_within))
                  .first;
    }
    return found->second;
  };
  LookCache looks(nearest, static_cast<size_t>(picture.width) * picture.height);
  const double intensity = diffusion.intensity;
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
      if (flat != nullptr && (*flat)[at]) {
        const unsigned char rgb[3] = {planes[0][at], planes[1][at],
                                      planes[2][at]};
        const std::pair<int, bool> kept = flat_look(rgb);
        if (kept.second) {
          cells.set(at, kept.first);
          continue;
        }
      }
      double wanted[3];
      for (int c = 0; c < 3; ++c) {
        wanted[c] = std::min(
            1.0, std::max(0.0, linear_from_srgb(planes[c][at]) + error[c]));
      }
      const int cell = looks(lab_from_linear(wanted[0], wanted[1], wanted[2]));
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
