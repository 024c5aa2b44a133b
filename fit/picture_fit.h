#ifndef QUORVEL_FIT_PICTURE_FIT_H_
#define QUORVEL_FIT_PICTURE_FIT_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fit/background.h"
#include "fit/flat_areas.h"
#include "fit/resize.h"
#include "input/image_planes.h"
#include "input/picture_sink.h"

// What quorvel-fit makes of a picture as its rows come from the decoder:
// laid over the background where it has an opacity, brought to the
// sprite's size (fit/resize.h), and with diffusion which of the new
// pixels come from one colour alone (fit/flat_areas.h). Memory follows the
// sprite: the rows are not kept.
class PictureFit final : public PictureSink {
 public:
  // The sprite's size for a picture of width x height pixels as shown, with
  // what the fitting holds besides the cells (bytes): 0 with *columns and
  // *rows set, or the exit status with *err set to the line.
  using Sizing = std::function<int(int width, int height, uint64_t bytes,
                                   int* columns, int* rows, std::string* err)>;

  PictureFit(Sizing sizing, uint32_t background, bool flat_areas);

  int begin(const PictureLayout& layout, std::string* err) override;
  void put_rows(const StoredRow& row, int repeat) override;
  void frames_left(int count) override { frames_ = count; }

  // The frames of the animation the picture was the first of, or 1.
  int frames() const { return frames_; }

  // After the last row: the picture at the sprite's size, 8-bit planes
  // apart (step 1, depth 8), and with flat_areas one flag a pixel (empty
  // without).
  ImagePlanes picture();
  std::vector<unsigned char> flat_areas();

 private:
  Sizing sizing_;
  uint32_t background_;
  bool want_flat_;
  PictureLayout layout_;
  std::unique_ptr<Background> laid_;  // where the picture has an opacity
  std::unique_ptr<PictureResize> resize_;
  std::unique_ptr<FlatAreas> flat_;
  std::vector<unsigned char> row_;  // a row laid over the background
  int frames_ = 1;
};

#endif  // QUORVEL_FIT_PICTURE_FIT_H_
