/*
 * Takes a picture row by row and feeds it to the resize and, where wanted, the flat-area finder.
 * begin() must succeed first: it asks the sizing callback for the target size and builds the
 * stages. put_rows() then lays rows with opacity over the background, so both stages see the same
 * three-sample rows.
 */
#include "fit/picture_fit.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "system/exit_status.h"

PictureFit::PictureFit(Sizing sizing, uint32_t background, bool flat_areas)
    : sizing_(std::move(sizing)),
      background_(background),
      want_flat_(flat_areas) {}

int PictureFit::begin(const PictureLayout& layout, std::string* err) {
  assert(layout.channels == 3 || layout.channels == 4);
  assert(layout.depth == 8 || layout.depth == 16);
  layout_ = layout;
  const uint64_t row_bytes =
      static_cast<uint64_t>(layout.width) * 3 * (layout.depth / 8);
  int columns = 0;
  int rows = 0;
  // Two three-sample rows on top of the resize's own: width 100 at 8 bits gives 1200 + 600 bytes.
  const uint64_t bytes = PictureResize::bytes_for(layout.width) + 2 * row_bytes;
  const int status = sizing_(layout.shown_width(), layout.shown_height(), bytes,
                             &columns, &rows, err);
  if (status != exit_success) return status;
  if (layout.channels == 4) {
    laid_ = std::make_unique<Background>(background_, layout.depth);
    row_.resize(row_bytes);
  }
  // The rows go on with three samples a pixel.
  PictureLayout laid = layout;
  laid.channels = 3;
  resize_ = std::make_unique<PictureResize>(laid, columns, rows);
  if (want_flat_) flat_ = std::make_unique<FlatAreas>(laid, columns, rows);
  return exit_success;
}

void PictureFit::put_rows(const StoredRow& row, int repeat) {
  StoredRow laid = row;
  // Room for one pixel of three 16-bit samples. laid may point here or into row_, so the stages
  // must not keep its pointers after the call.
  unsigned char fill[6];
  if (laid_) {
    // Transparency first: what shows through is part of what is averaged.
    if (row.count > 0) {
      laid_->lay(row.samples, row.count, row_.data());
      laid.samples = row_.data();
    }
    if (row.fill != nullptr) {
      laid_->lay(row.fill, 1, fill);
      laid.fill = fill;
    }
  }
  resize_->put_rows(laid, repeat);
  if (flat_) flat_->put_rows(laid, repeat);
}

ImagePlanes PictureFit::picture() { return resize_->picture(); }

std::vector<unsigned char> PictureFit::flat_areas() {
  return flat_ ? flat_->flags() : std::vector<unsigned char>();
}
