#include "fit/diffuse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "cells/colour.h"
#include "cells/nearest_cell.h"

namespace {

// A grey picture of width x height from its levels, rows from the top.
ImagePlanes grey_picture(int width, int height,
                         const std::vector<unsigned char>& levels) {
  auto plane = std::make_shared<std::vector<unsigned char>>(levels);
  ImagePlanes picture;
  picture.width = width;
  picture.height = height;
  picture.red = picture.green = picture.blue = plane->data();
  picture.pixels = plane;
  return picture;
}

// Error diffusion worked out from what it promises: the rows in turn, the
// even ones from the left and the odd ones from the right; each pixel's
// light plus what was passed on to it, each channel held to 0..1, gets the
// nearest look (to the colour taken to the diffusion's grid),
// and intensity of what the look misses goes on in
// sixteenths, Floyd and Steinberg's: 7 to the next pixel of the row, 3
// below behind, 5 below, 1 below ahead.
std::vector<int> diffused_by_hand(const ImagePlanes& picture,
                                  const NearestCell& nearest,
                                  double intensity) {
  const int width = picture.width;
  const int height = picture.height;
  std::vector<std::array<double, 3>> passed(width * height);
  std::vector<int> cells(width * height);
  for (int y = 0; y < height; ++y) {
    const int ahead = y % 2 == 0 ? 1 : -1;
    for (int k = 0; k < width; ++k) {
      const int x = ahead == 1 ? k : width - 1 - k;
      const int at = y * width + x;
      const unsigned char level[3] = {picture.red[at], picture.green[at],
                                      picture.blue[at]};
      double wanted[3];
      for (int c = 0; c < 3; ++c) {
        wanted[c] = linear_from_srgb(level[c]) + passed[at][c];
        wanted[c] = std::min(1.0, std::max(0.0, wanted[c]));
      }
      // The colour asked for, rounded in CIELAB to the diffusion's grid.
      Lab colour = lab_from_linear(wanted[0], wanted[1], wanted[2]);
      for (double* v : {&colour.l, &colour.a, &colour.b}) {
        *v = std::nearbyint(*v * diffusion_grid) / diffusion_grid;
      }
      const int cell = nearest(colour);
      cells[at] = cell;
      const struct {
        int dx, dy, sixteenths;
      } shares[] = {{ahead, 0, 7}, {-ahead, 1, 3}, {0, 1, 5}, {ahead, 1, 1}};
      for (const auto& share : shares) {
        const int to_x = x + share.dx;
        const int to_y = y + share.dy;
        if (to_x < 0 || to_x >= width || to_y >= height) continue;
        for (int c = 0; c < 3; ++c) {
          passed[to_y * width + to_x][c] +=
              (wanted[c] - nearest.light(cell)[c]) * intensity *
              share.sixteenths / 16;
        }
      }
    }
  }
  return cells;
}

std::vector<int> cells_of(const SpriteCells& cells) {
  std::vector<int> numbers;
  for (size_t i = 0; i < cells.attribute.size(); ++i) {
    numbers.push_back(cells.cell(i));
  }
  return numbers;
}

// A picture small enough to follow, on which the cells change where the
// weights 3 and 1 trade places, where every row runs from the left, and
// where a channel is not held at 0 or not held at 1.
TEST(Diffusion, PassesTheErrorOnAsPromised) {
  const ImagePlanes picture = grey_picture(3, 2, {128, 255, 90, 8, 160, 0});
  for (const Console console : {console_classic, console_campbell}) {
    for (const CellSet set : {bitmap_cells, every_cell}) {
      const NearestCell nearest(console, set);
      const SpriteCells cells =
          choose_diffused_cells(picture, nullptr, console, set, {1.0, 0.0});
      ASSERT_EQ(cells.width, 3);
      ASSERT_EQ(cells.height, 2);
      EXPECT_EQ(cells_of(cells), diffused_by_hand(picture, nearest, 1))
          << console.id << " " << set;
    }
  }
}

// The intensity scales what is passed on: none, half, all, on a picture
// whose cells differ for each.
TEST(Diffusion, PassesOnItsIntensityOfTheError) {
  const ImagePlanes picture =
      grey_picture(3, 2, {106, 152, 249, 131, 184, 200});
  const NearestCell nearest(console_classic, every_cell);
  std::vector<std::vector<int>> seen;
  for (const double intensity : {0.0, 0.5, 1.0}) {
    const std::vector<int> cells = cells_of(choose_diffused_cells(
        picture, nullptr, console_classic, every_cell, {intensity, 0.0}));
    EXPECT_EQ(cells, diffused_by_hand(picture, nearest, intensity))
        << intensity;
    seen.push_back(cells);
  }
  // Without error passed on, each pixel gets its nearest look.
  std::vector<int> nearest_looks;
  for (int i = 0; i < 6; ++i) {
    nearest_looks.push_back(
        nearest(lab_from_srgb(picture.red[i], picture.red[i], picture.red[i])));
  }
  EXPECT_EQ(seen[0], nearest_looks);
  // And the three differ, so the intensity reached the choice.
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
}

// A flat area whose colour a look shows closely gets that look, with no
// speckle from the error around it; one no look shows closely is still
// dithered.
TEST(Diffusion, LeavesFlatAreasOfAShownColourClean) {
  const NearestCell nearest(console_classic, every_cell);
  // Grey 128 is a look exactly (dark grey's full block); 75 is none's.
  const ImagePlanes shown =
      grey_picture(8, 4, std::vector<unsigned char>(32, 128));
  const ImagePlanes apart =
      grey_picture(8, 4, std::vector<unsigned char>(32, 75));
  const std::vector<unsigned char> all_flat(32, 1);
  const int grey = nearest(lab_from_srgb(128, 128, 128));
  EXPECT_EQ(cells_of(choose_diffused_cells(shown, &all_flat, console_classic,
                                           every_cell, {1.0, 2.0})),
            std::vector<int>(32, grey));
  const std::vector<int> dithered = cells_of(choose_diffused_cells(
      apart, &all_flat, console_classic, every_cell, {1.0, 2.0}));
  EXPECT_EQ(dithered, diffused_by_hand(apart, nearest, 1));
  EXPECT_GT(std::set<int>(dithered.begin(), dithered.end()).size(), 1u);
  // Where no area is flat, the error goes on everywhere.
  const std::vector<unsigned char> none_flat(32, 0);
  EXPECT_EQ(cells_of(choose_diffused_cells(shown, &none_flat, console_classic,
                                           every_cell, {1.0, 2.0})),
            diffused_by_hand(shown, nearest, 1));
}

}  // namespace
