/*
 * Splits a sheet's stored rows among the tiles they cross, so only one row of tiles is in work at
 * a time. begin() must succeed before rows come, since it sets the tile counts and layout that
 * put_rows() divides by. Rows then pass from put_rows(), which cuts runs at tile edges, to
 * put_row(), which hands each tile its part and reports the tiles after their last row. y_ carries
 * the position between calls and begin() does not reset it.
 */
#include "fit/tiles.h"

#include <algorithm>
#include <cstring>

#include "fit/lines.h"
#include "system/exit_status.h"
#include "system/lines.h"

// Moving the lone spacing to the other side gives n x (tile + spacing): length 69, tile 16, margin
// 1, spacing 1 leaves 68, and 68 / 17 is 4 tiles.
int tiles_along(int length, int tile, int margin, int spacing) {
  // length = 2 x margin + n x tile + (n - 1) x spacing
  const long long inner =
      static_cast<long long>(length) - 2LL * margin + spacing;
  const long long step = static_cast<long long>(tile) + spacing;
  if (inner <= 0 || inner % step != 0) return 0;
  return static_cast<int>(inner / step);
}

TileCutter::TileCutter(const TileGrid& grid, const std::string& name,
                       MakeFit make, TileDone done)
    : grid_(grid),
      name_(name),
      make_(std::move(make)),
      done_(std::move(done)) {}

int TileCutter::begin(const PictureLayout& layout, std::string* err) {
  layout_ = layout;
  if (layout.orientation != 1) {
    *err = fill_line(line_tiles_turned, name_);
    return exit_failure;
  }
  columns_ =
      tiles_along(layout.width, grid_.width, grid_.margin, grid_.spacing);
  rows_ = tiles_along(layout.height, grid_.height, grid_.margin, grid_.spacing);
  if (columns_ == 0 || rows_ == 0) {
    *err = fill_line(line_tiles_uneven, name_, layout.width, layout.height,
                     grid_.width, grid_.height, grid_.margin, grid_.spacing);
    return exit_failure;
  }
  tile_ = layout;
  tile_.width = grid_.width;
  tile_.height = grid_.height;
  // Every tile is fitted alike: one asked first says whether any can be.
  std::unique_ptr<PictureFit> probe = make_();
  return probe->begin(tile_, err);
}

void TileCutter::put_rows(const StoredRow& row, int repeat) {
  // Row by row where a run of rows crosses a tile's edge.
  while (repeat > 0) {
    const int into = y_ - grid_.margin;
    const int step = grid_.height + grid_.spacing;
    int same = 1;
    // With height 16 and spacing 1, 20 rows starting at a tile's top go as 16, 1 and 3.
    if (into >= 0 && into / step < rows_ && into % step < grid_.height) {
      same = std::min(repeat, grid_.height - into % step);
    } else if (into < 0) {
      same = std::min(repeat, -into);
    } else if (into / step >= rows_) {
      same = repeat;
    } else {
      same = std::min(repeat, step - into % step);
    }
    put_row(row, same);
    repeat -= same;
    y_ += same;
  }
}

void TileCutter::put_row(const StoredRow& row, int repeat) {
  const int into = y_ - grid_.margin;
  const int step_y = grid_.height + grid_.spacing;
  if (into < 0 || into / step_y >= rows_ || into % step_y >= grid_.height) {
    return;  // the margin, or spacing between rows of tiles
  }
  const int tile_row = into / step_y;
  const int tile_y = into % step_y;
  // Runs never cross a tile's edge, so each row of tiles meets this test once, and the closing one
  // below exactly.
  if (tile_y == 0) {
    fits_.clear();
    clear_.assign(columns_, true);
    for (int c = 0; c < columns_; ++c) {
      fits_.push_back(make_());
      std::string ignored;
      if (fits_.back()->begin(tile_, &ignored) != exit_success) {
        fits_.back().reset();  // as the probe's: not reached
      }
    }
  }
  const size_t pixel = layout_.pixel_bytes();
  for (int c = 0; c < columns_; ++c) {
    const int x0 = grid_.margin + c * (grid_.width + grid_.spacing);
    const int x1 = x0 + grid_.width;
    StoredRow part;
    part.fill = row.fill;
    const int from = std::max(x0, row.left);
    const int to = std::min(x1, row.left + row.count);
    if (to > from) {
      part.left = from - x0;
      part.count = to - from;
      // The samples start at row.left, not at the sheet's edge: a part from 16 in a row from 10
      // skips 6 pixels.
      part.samples = row.samples + static_cast<size_t>(from - row.left) * pixel;
    }
    if (clear_[c] && layout_.channels == 4) {
      const auto opaque = [&](const unsigned char* p) {
        if (layout_.depth == 16) {
          uint16_t alpha;
          std::memcpy(&alpha, p + 6, 2);
          return alpha != 0;
        }
        return p[3] != 0;
      };
      for (int i = 0; i < part.count && clear_[c]; ++i) {
        if (opaque(part.samples + i * pixel)) clear_[c] = false;
      }
      // Pixels the part does not cover take the fill, so a visible fill counts only where the tile
      // has such pixels.
      if (part.count < grid_.width && row.fill != nullptr && opaque(row.fill)) {
        clear_[c] = false;
      }
    } else if (layout_.channels != 4) {
      clear_[c] = false;
    }
    if (fits_[c]) fits_[c]->put_rows(part, repeat);
  }
  if (tile_y + repeat == grid_.height) {
    for (int c = 0; c < columns_; ++c) {
      // The fits are destroyed after this loop, so done_ must not keep the pointer.
      done_(tile_row, c, fits_[c].get(), clear_[c]);
    }
    fits_.clear();
  }
}
