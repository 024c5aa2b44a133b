/*
 * Works out which pixels of the resized picture come from one colour alone, while the stored rows
 * stream past. The constructor lays out the span of stored pixels behind each new pixel on both
 * axes; put_rows then sums each stored row up over the spans along it and folds that into the new
 * rows still open. A new row's flags are written once its last stored row is in, so the flags hold
 * only after every row has come, from the top.
 */
#include "fit/flat_areas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// A pixel's colour as one number, at either depth.
uint64_t colour_at(const unsigned char* pixel, int depth) {
  if (depth == 8) {
    return static_cast<uint64_t>(pixel[0]) << 32 |
           static_cast<uint64_t>(pixel[1]) << 16 | pixel[2];
  }
  uint16_t samples[3];
  // Copied because a byte pointer need not be aligned for 16-bit samples.
  std::memcpy(samples, pixel, sizeof samples);
  return static_cast<uint64_t>(samples[0]) << 32 |
         static_cast<uint64_t>(samples[1]) << 16 | samples[2];
}

}  // namespace

std::vector<FlatAreas::Span> FlatAreas::spans(ShownAxis axis, int length,
                                              int count) {
  std::vector<Span> result(count);
  for (int i = 0; i < count; ++i) {
    Span span;
    if (count < length) {
      // Rounded outwards, so neighbours share a pixel they both cover in part: 5 pixels brought to
      // 2 give [0, 3) and [2, 5).
      span.first = static_cast<int>(static_cast<int64_t>(i) * length / count);
      span.end = static_cast<int>(
          (static_cast<int64_t>(i + 1) * length + count - 1) / count);
    } else {
      // The pixel under the new one's centre, as the resize repeats it.
      span.first = static_cast<int>((2 * static_cast<int64_t>(i) + 1) * length /
                                    (2 * static_cast<int64_t>(count)));
      span.end = span.first + 1;
    }
    // Mirrored into stored order: of 5 pixels, [0, 3) as shown is [2, 5) as stored.
    result[i] =
        axis.reversed ? Span{length - span.end, length - span.first} : span;
  }
  return result;
}

FlatAreas::FlatAreas(const PictureLayout& layout, int columns, int rows)
    : layout_(layout),
      along_(stored_row_axis(layout.orientation)),
      down_(stored_column_axis(layout.orientation)),
      columns_(columns),
      flat_(static_cast<size_t>(columns) * rows, 1) {
  along_spans_ = spans(along_, layout.width, along_.across ? columns : rows);
  std::vector<Span> down =
      spans(down_, layout.height, down_.across ? columns : rows);
  // Reached in the order of the stored rows.
  if (down_.reversed) std::reverse(down.begin(), down.end());
  // Both ends of the spans must ascend here, since put_rows opens and closes new rows from the
  // front alone.
  down_spans_ = std::move(down);
  row_colour_.resize(along_spans_.size());
  row_one_.resize(along_spans_.size());
}

void FlatAreas::sum_up(const StoredRow& row) {
  const int depth = layout_.depth;
  const size_t pixel = 3 * static_cast<size_t>(depth / 8);
  const int span_end = row.left + row.count;
  const auto at = [&](int x) {
    return x >= row.left && x < span_end ? row.samples + (x - row.left) * pixel
                                         : row.fill;
  };
  for (size_t k = 0; k < along_spans_.size(); ++k) {
    const Span span = along_spans_[k];
    const uint64_t first = colour_at(at(span.first), depth);
    unsigned char one = 1;
    // A span wholly outside the row's samples is all fill, so it is of one colour without a look
    // at each pixel.
    if (span.end > row.left && span.first < span_end) {
      for (int x = span.first + 1; x < span.end; ++x) {
        if (colour_at(at(x), depth) != first) {
          one = 0;
          break;
        }
      }
    }
    row_colour_[k] = first;
    row_one_[k] = one;
  }
}

void FlatAreas::put_rows(const StoredRow& row, int repeat) {
  // Rows past the last would land outside the flags.
  repeat = std::min(repeat, layout_.height - next_row_);
  if (repeat <= 0) return;
  const size_t bytes =
      3 * static_cast<size_t>(layout_.depth / 8) * layout_.width;
  if (row.count == layout_.width) {
    if (!have_last_ || std::memcmp(last_row_.data(), row.samples, bytes) != 0) {
      sum_up(row);
      last_row_.assign(row.samples, row.samples + bytes);
      have_last_ = true;
    }
  } else {
    // The sums are about to describe another row than last_row_, so a later full row equal to
    // last_row_ must not reuse them.
    have_last_ = false;
    sum_up(row);
  }
  const int count = static_cast<int>(down_spans_.size());
  const size_t along = along_spans_.size();
  for (int r = 0; r < repeat; ++r, ++next_row_) {
    const int v = next_row_;
    while (next_unstarted_ < count && down_spans_[next_unstarted_].first <= v) {
      open_.push_back({row_colour_, row_one_});
      ++next_unstarted_;
    }
    for (int t = next_open_; t < next_unstarted_; ++t) {
      const Span span = down_spans_[t];
      if (v <= span.first || v >= span.end) continue;  // first row: as set
      Open& state = open_[t - next_open_];
      for (size_t k = 0; k < along; ++k) {
        // One colour within this row is not enough: it must also be the colour the new row began
        // with.
        state.one[k] &= row_one_[k] & (row_colour_[k] == state.colour[k]);
      }
    }
    // With 5 stored rows brought to 2, row 2 opens the second new row, is folded into the first
    // and then closes it.
    while (next_open_ < next_unstarted_ &&
           down_spans_[next_open_].end <= v + 1) {
      const Open& state = open_.front();
      // Counted in stored order until here; a reversed axis turns the number back into the place
      // as shown.
      const int m = down_.reversed ? count - 1 - next_open_ : next_open_;
      for (size_t k = 0; k < along; ++k) {
        const int a = static_cast<int>(k);
        const size_t x = along_.across ? a : m;
        const size_t y = along_.across ? m : a;
        flat_[y * columns_ + x] = state.one[k];
      }
      open_.pop_front();
      ++next_open_;
    }
  }
}
