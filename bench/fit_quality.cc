// The benchmark's quality run: how much a console sprite looks like a
// picture, for quorvel-fit's ways of choosing, quorvel after a resize, the
// floors of choosing each cell alone, and a plain error diffusion in
// CIELAB to compare diffusion with.
//
//   fit_quality PICTURE COLUMNS CONSOLE [FLAT_LOOK_WITHIN]
//
// prints one line: the sprite's size, then for each way the mean CIEDE2000
// per cell and at 2 x 2 cells, then the flat cells whose colour a look
// shows within CIEDE2000 1 and how many of them diffusion gives that look.
// A way is scored against the picture averaged over each cell in linear
// light (exact box weights, in double precision, apart from the program's
// own resizer), and its cells as the console shows them, each glyph's
// colours mixed in linear light; at 2 x 2 both are averaged over blocks of
// 2 x 2 cells first, as from further away. The ways: quorvel; --dither
// none and diffusion for a .spr (all 1,024 cells); the floor of all 1,024;
// --dither none for a .bmp (the 174 a bitmap gives) and its floor;
// diffusion as it was before (the 174, the whole error, no flat areas);
// serpentine Floyd-Steinberg in CIELAB over all 1,024.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cells/cell.h"
#include "cells/cell_look.h"
#include "cells/colour.h"
#include "cells/console_file.h"
#include "cells/nearest_cell.h"
#include "cells/reachable_cells.h"
#include "fit/background.h"
#include "fit/choose.h"
#include "fit/diffuse.h"
#include "fit/fit_cells.h"
#include "fit/fit_size.h"
#include "fit/picture_fit.h"
#include "input/image_input.h"
#include "sprite/palette.h"

namespace {

using Light = std::array<double, 3>;

// The picture averaged over each of columns x rows cells in linear light.
std::vector<Light> reference(const ImagePlanes& image, int columns, int rows) {
  const double sx = static_cast<double>(image.width) / columns;
  const double sy = static_cast<double>(image.height) / rows;
  std::vector<Light> out(static_cast<size_t>(columns) * rows);
  const unsigned char* planes[3] = {image.red, image.green, image.blue};
  for (int y = 0; y < rows; ++y) {
    const double top = y * sy, bottom = (y + 1) * sy;
    for (int x = 0; x < columns; ++x) {
      const double left = x * sx, right = (x + 1) * sx;
      Light sum = {0, 0, 0};
      double area = 0;
      for (int py = static_cast<int>(top); py < bottom && py < image.height;
           ++py) {
        const double h =
            std::min<double>(py + 1, bottom) - std::max<double>(py, top);
        for (int px = static_cast<int>(left); px < right && px < image.width;
             ++px) {
          const double w =
              std::min<double>(px + 1, right) - std::max<double>(px, left);
          const size_t at = static_cast<size_t>(py) * image.width + px;
          for (int c = 0; c < 3; ++c) {
            sum[c] += w * h *
                      linear_from_srgb_value(
                          static_cast<double>(sample_at(image, planes[c], at)) /
                          sample_top(image));
          }
          area += w * h;
        }
      }
      for (int c = 0; c < 3; ++c) {
        out[static_cast<size_t>(y) * columns + x][c] = sum[c] / area;
      }
    }
  }
  return out;
}

Light look_light(int cell, Console console) {
  const CellLight& light = cell_light(cell, console);
  return {light[0], light[1], light[2]};
}

Lab lab(const Light& light) {
  return lab_from_linear(light[0], light[1], light[2]);
}

// Mean CIEDE2000 per cell, and over blocks of block x block cells.
// step: where the next block starts, block cells on by default (aligned
// blocks); 1 for every window at every offset, which a choice that groups
// cells in aligned blocks cannot score well on by it.
double score(const std::vector<int>& cells, const std::vector<Light>& wanted,
             int columns, int rows, int block, Console console, int step = 0) {
  if (step == 0) step = block;
  double total = 0;
  int count = 0;
  for (int y = 0; y + block <= rows; y += step) {
    for (int x = 0; x + block <= columns; x += step) {
      Light shown = {0, 0, 0}, target = {0, 0, 0};
      for (int dy = 0; dy < block; ++dy) {
        for (int dx = 0; dx < block; ++dx) {
          const size_t at = static_cast<size_t>(y + dy) * columns + x + dx;
          const Light look = look_light(cells[at], console);
          for (int c = 0; c < 3; ++c) {
            shown[c] += look[c] / (block * block);
            target[c] += wanted[at][c] / (block * block);
          }
        }
      }
      total += ciede2000(lab(shown), lab(target));
      ++count;
    }
  }
  return count == 0 ? 0 : total / count;
}

// Stripes: the share of cells (not at the sides) whose left and right
// neighbours are one cell and not theirs, as columns one cell wide make.
double stripes(const std::vector<int>& cells, int columns, int rows) {
  int striped = 0;
  int count = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 1; x + 1 < columns; ++x) {
      const size_t at = static_cast<size_t>(y) * columns + x;
      ++count;
      striped += cells[at - 1] == cells[at + 1] && cells[at] != cells[at - 1];
    }
  }
  return count == 0 ? 0 : static_cast<double>(striped) / count;
}

std::vector<int> as_cells(const SpriteCells& sprite) {
  std::vector<int> cells(sprite.attribute.size());
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = sprite.cell(i);
  return cells;
}

// quorvel's own choice: the palette entry nearest each pixel's colour.
std::vector<int> quorvel_cells(const ImagePlanes& picture) {
  std::vector<int> cells(static_cast<size_t>(picture.width) * picture.height);
  for (size_t i = 0; i < cells.size(); ++i) {
    const PaletteEntry& entry = palette[nearest_palette_index(
        picture.red[i], picture.green[i], picture.blue[i])];
    cells[i] = make_cell(entry.attribute, entry.shade);
  }
  return cells;
}

// Each cell chosen alone against the exact average: the floor of any way
// that does not pass errors on.
std::vector<int> floor_cells(const std::vector<Light>& wanted, Console console,
                             CellSet set) {
  const NearestCell nearest(console, set);
  std::vector<int> cells(wanted.size());
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = nearest(lab(wanted[i]));
  return cells;
}

// Serpentine Floyd-Steinberg with the error carried in CIELAB and each
// cell the one nearest by Euclidean distance there: the plain way to
// compare error diffusion in linear light by CIEDE2000 with.
std::vector<int> lab_diffused_cells(const ImagePlanes& picture,
                                    Console console) {
  std::vector<std::pair<int, Lab>> looks;
  for (int cell = 0; cell < cell_count; ++cell) {
    looks.push_back({cell, lab(look_light(cell, console))});
  }
  const int width = picture.width;
  std::vector<int> cells(static_cast<size_t>(width) * picture.height);
  std::vector<Lab> here(width + 2), below(width + 2);
  for (int y = 0; y < picture.height; ++y) {
    const bool leftwards = y % 2 == 1;
    const int step = leftwards ? -1 : 1;
    std::fill(below.begin(), below.end(), Lab());
    for (int k = 0; k < width; ++k) {
      const int x = leftwards ? width - 1 - k : k;
      const size_t at = static_cast<size_t>(y) * width + x;
      Lab want =
          lab_from_srgb(picture.red[at], picture.green[at], picture.blue[at]);
      want.l += here[x + 1].l;
      want.a += here[x + 1].a;
      want.b += here[x + 1].b;
      double best = 1e300;
      const std::pair<int, Lab>* chosen = nullptr;
      for (const auto& look : looks) {
        const double d = std::pow(want.l - look.second.l, 2) +
                         std::pow(want.a - look.second.a, 2) +
                         std::pow(want.b - look.second.b, 2);
        if (d < best) {
          best = d;
          chosen = &look;
        }
      }
      cells[at] = chosen->first;
      const Lab missed = {want.l - chosen->second.l, want.a - chosen->second.a,
                          want.b - chosen->second.b};
      const auto pass = [&](Lab* to, double share) {
        to->l += missed.l * share;
        to->a += missed.a * share;
        to->b += missed.b * share;
      };
      pass(&here[x + 1 + step], 7.0 / 16);
      pass(&below[x + 1 - step], 3.0 / 16);
      pass(&below[x + 1], 5.0 / 16);
      pass(&below[x + 1 + step], 1.0 / 16);
    }
    here.swap(below);
  }
  return cells;
}

// The picture whole, laid over black, as the reference is taken from it;
// its rows handed on to the fitting as they come.
class Whole final : public PictureSink {
 public:
  int begin(const PictureLayout& layout, std::string*) override {
    layout_ = layout;
    if (layout.channels == 4)
      laid_ = std::make_unique<Background>(0, layout.depth);
    row_.resize(static_cast<size_t>(layout.width) * 3 * (layout.depth / 8));
    return 0;
  }

  void put_rows(const StoredRow& row, int repeat) override {
    const size_t pixel = layout_.pixel_bytes();
    for (int x = 0; x < layout_.width; ++x) {
      const bool inside = x >= row.left && x < row.left + row.count;
      const unsigned char* from =
          inside ? row.samples + (x - row.left) * pixel : row.fill;
      unsigned char* to = row_.data() + x * 3 * (layout_.depth / 8);
      if (laid_) {
        laid_->lay(from, 1, to);
      } else {
        std::copy(from, from + pixel, to);
      }
    }
    for (int r = 0; r < repeat; ++r) {
      pixels_->insert(pixels_->end(), row_.begin(), row_.end());
    }
  }

  // The picture as planes, interleaved three samples a pixel.
  ImagePlanes planes() const {
    const int bytes = layout_.depth / 8;
    ImagePlanes image;
    image.width = layout_.width;
    image.height = layout_.height;
    image.red = pixels_->data();
    image.green = pixels_->data() + bytes;
    image.blue = pixels_->data() + 2 * bytes;
    image.step = 3;
    image.depth = layout_.depth;
    image.pixels = pixels_;
    return image;
  }

  // The rows again, into sink.
  void replay(PictureSink* sink) const {
    PictureLayout laid = layout_;
    laid.channels = 3;
    std::string err;
    if (sink->begin(laid, &err) != 0) std::exit(2);
    const size_t bytes = row_.size();
    for (int y = 0; y < layout_.height; ++y) {
      sink->put_rows({pixels_->data() + y * bytes, 0, layout_.width, nullptr},
                     1);
    }
  }

 private:
  PictureLayout layout_;
  std::unique_ptr<Background> laid_;
  std::vector<unsigned char> row_;
  std::shared_ptr<std::vector<unsigned char>> pixels_ =
      std::make_shared<std::vector<unsigned char>>();
};

}  // namespace

int main(int argc, char** argv) {
  Console console = console_classic;
  std::string err;
  // With a looks table after --shown: the sprites chosen by the model and
  // by the table, each scored as that console shows them.
  const bool shown = argc == 6 && std::strcmp(argv[4], "--shown") == 0;
  // With --windows: for none and diffusion, the aligned 2 x 2 score, every
  // 2 x 2 window's, and the stripes.
  const bool windows = argc == 5 && std::strcmp(argv[4], "--windows") == 0;
  Console measured = console_classic;
  if ((argc != 4 && argc != 5 && !shown) ||
      choose_console(argv[3], &console, &err) != console_chosen ||
      (shown && choose_console(argv[5], &measured, &err) != console_chosen)) {
    std::fprintf(stderr,
                 "usage: fit_quality PICTURE COLUMNS CONSOLE "
                 "[FLAT_LOOK_WITHIN | --windows | --shown LOOKS_TABLE]\n%s\n",
                 err.c_str());
    return 2;
  }
  Diffusion diffusion;
  if (argc == 5 && !windows) diffusion.flat_look_within = std::atof(argv[4]);
  Whole whole;
  if (read_picture(argv[1], &whole, &err) != 0) {
    std::fprintf(stderr, "fit_quality: %s\n", err.c_str());
    return 2;
  }
  const ImagePlanes image = whole.planes();
  // Never enlarged: the default size never enlarges a picture either.
  const FitSize size =
      fit_size(image.width, image.height,
               std::min(std::atoi(argv[2]), image.width), 0, 8, 16);
  const int columns = static_cast<int>(size.columns);
  const int rows = static_cast<int>(size.rows);
  const std::vector<Light> wanted = reference(image, columns, rows);
  PictureFit fit(
      [&](int, int, uint64_t, int* c, int* r, std::string*) {
        *c = columns;
        *r = rows;
        return 0;
      },
      0x000000, true);
  whole.replay(&fit);
  const ImagePlanes picture = fit.picture();
  const std::vector<unsigned char> flat = fit.flat_areas();
  if (shown) {
    std::printf("%dx%d", columns, rows);
    for (const Console chosen_by : {console, measured}) {
      for (const bool diffused : {false, true}) {
        FitChoice choice;
        choice.diffused = diffused;
        choice.diffusion = diffusion;
        choice.console = chosen_by;
        const std::vector<int> cells = as_cells(cells_of_fit(choice, &fit));
        std::printf(" %.3f %.3f",
                    score(cells, wanted, columns, rows, 1, measured),
                    score(cells, wanted, columns, rows, 2, measured));
      }
    }
    std::printf("\n");
    return 0;
  }
  // As quorvel-fit chooses them, by the same road.
  FitChoice choice;
  choice.console = console;
  const std::vector<int> nearest = as_cells(cells_of_fit(choice, &fit));
  choice.diffused = true;
  choice.diffusion = diffusion;
  const std::vector<int> diffused = as_cells(cells_of_fit(choice, &fit));
  if (windows) {
    std::printf("%dx%d", columns, rows);
    for (const std::vector<int>* cells : {&nearest, &diffused}) {
      std::printf(" %.3f %.3f %.4f",
                  score(*cells, wanted, columns, rows, 2, console),
                  score(*cells, wanted, columns, rows, 2, console, 1),
                  stripes(*cells, columns, rows));
    }
    std::printf("\n");
    return 0;
  }
  const std::vector<std::vector<int>> ways = {
      quorvel_cells(picture),
      nearest,
      diffused,
      floor_cells(wanted, console, every_cell),
      as_cells(choose_nearest_cells(picture, console, bitmap_cells)),
      floor_cells(wanted, console, bitmap_cells),
      as_cells(choose_diffused_cells(picture, nullptr, console, bitmap_cells,
                                     {1.0, 0.0})),
      lab_diffused_cells(picture, console)};
  std::printf("%dx%d", columns, rows);
  for (const std::vector<int>& cells : ways) {
    std::printf(" %.3f %.3f", score(cells, wanted, columns, rows, 1, console),
                score(cells, wanted, columns, rows, 2, console));
  }
  // The flat cells a look shows closely, and those diffusion leaves so.
  int close = 0;
  int clean = 0;
  for (size_t i = 0; i < flat.size(); ++i) {
    if (!flat[i]) continue;
    const Lab colour =
        lab_from_srgb(picture.red[i], picture.green[i], picture.blue[i]);
    if (ciede2000(colour, lab(look_light(nearest[i], console))) > 1) continue;
    ++close;
    clean += diffused[i] == nearest[i];
  }
  std::printf(" %d %d\n", close, clean);
  return 0;
}
