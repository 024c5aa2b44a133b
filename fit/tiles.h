#ifndef QUORVEL_FIT_TILES_H_
#define QUORVEL_FIT_TILES_H_

#include <functional>
#include <memory>
#include <string>

#include "fit/picture_fit.h"
#include "input/picture_sink.h"

// A sheet of tiles as tile editors lay one out: tiles of width x height
// pixels, margin pixels around the sheet (on every side) and spacing pixels
// between neighbouring tiles.
struct TileGrid {
  int width = 0;
  int height = 0;
  int margin = 0;
  int spacing = 0;
};

// Cuts a picture's rows into its tiles, each fitted as a picture of its own
// by a PictureFit of its own; memory follows one row of tiles.
class TileCutter final : public PictureSink {
 public:
  using MakeFit = std::function<std::unique_ptr<PictureFit>()>;
  // A tile fitted: its row and column (from 0), its fit after its last
  // row, and whether all of it was clear.
  using TileDone =
      std::function<void(int row, int column, PictureFit* fit, bool clear)>;

  TileCutter(const TileGrid& grid, const std::string& name, MakeFit make,
             TileDone done);

  // Refuses a sheet the tiles do not fit evenly, or one turned by its EXIF
  // orientation, with the line.
  int begin(const PictureLayout& layout, std::string* err) override;
  void put_rows(const StoredRow& row, int repeat) override;

  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  void put_row(const StoredRow& row, int repeat);

  TileGrid grid_;
  std::string name_;
  MakeFit make_;
  TileDone done_;
  PictureLayout layout_;  // the sheet's
  PictureLayout tile_;    // each tile's
  int columns_ = 0;
  int rows_ = 0;
  int y_ = 0;                                      // the sheet's next row
  std::vector<std::unique_ptr<PictureFit>> fits_;  // the row of tiles at hand
  std::vector<bool> clear_;
};

// The tiles' count along a side of length pixels: 0 where they do not fit
// it evenly.
int tiles_along(int length, int tile, int margin, int spacing);

#endif  // QUORVEL_FIT_TILES_H_
