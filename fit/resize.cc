#include "fit/resize.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "system/big_array.h"

// stb's box filter is the resize's definition: its weights and its sums,
// worked out by its own functions, row by row as the rows come.
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace {

// How many bands the shown rows are weighed in, each as a region of its
// own: the resize ran its bands side by side, and its sprites are kept.
constexpr int resize_bands = 8;

// Old pixels first to last of an axis (as shown; past either end stands
// for the pixel at that end) that a new pixel takes, each by weight.
struct WeightRun {
  int first;
  int last;
  float weight;
};

// One shown axis: for each new pixel the old ones it averages and their
// weights, in the order stb sums them.
class AxisWeights {
 public:
  // length old pixels into count new ones, cut into bands regions.
  AxisWeights(int length, int count, int bands) : building_(count) {
    for (int band = 0; band < bands; ++band) {
      const int first =
          static_cast<int>(static_cast<int64_t>(count) * band / bands);
      const int end =
          static_cast<int>(static_cast<int64_t>(count) * (band + 1) / bands);
      weigh_region(length, first, end, count);
    }
    starts_.push_back(0);
    lowest_ = 0;
    highest_ = length - 1;
    for (const std::vector<WeightRun>& runs : building_) {
      for (const WeightRun& run : runs) {
        runs_.push_back(run);
        lowest_ = std::min(lowest_, run.first);
        highest_ = std::max(highest_, run.last);
      }
      starts_.push_back(runs_.size());
    }
    building_ = {};
  }

  int count() const { return static_cast<int>(starts_.size()) - 1; }
  const WeightRun* begin(int k) const { return runs_.data() + starts_[k]; }
  const WeightRun* end(int k) const { return runs_.data() + starts_[k + 1]; }
  // The first and last old pixel new pixel k takes (as runs say).
  int first(int k) const { return begin(k) == end(k) ? 0 : begin(k)->first; }
  int last(int k) const { return begin(k) == end(k) ? 0 : (end(k) - 1)->last; }
  // The least and most any new pixel takes, and the ends.
  int lowest() const { return lowest_; }
  int highest() const { return highest_; }

  // Old pixel j's weight in new pixel k (0 where it has none).
  float weight(int k, int j) const {
    for (const WeightRun* run = begin(k); run != end(k); ++run) {
      if (j >= run->first && j <= run->last) return run->weight;
    }
    return 0;
  }

 private:
  void add(int k, int j, float weight) {
    std::vector<WeightRun>& runs = building_[k];
    if (!runs.empty() && runs.back().last == j - 1 &&
        runs.back().weight == weight) {
      runs.back().last = j;
    } else {
      runs.push_back({j, j, weight});
    }
  }

  // New pixels [first, end) of count as stb weighs a region of the axis
  // of its own: its scale and shift from that region's edges.
  void weigh_region(int length, int first, int end, int count) {
    const int n = end - first;
    if (n <= 0) return;
    stbir__info info;
    stbir__setup(&info, 1, length, 1, n, 3);
    stbir__calculate_transform(&info, 0.0f, static_cast<float>(first) / count,
                               1.0f, static_cast<float>(end) / count, nullptr);
    const float scale = info.vertical_scale;
    const float shift = info.vertical_shift;
    const stbir_filter filter = STBIR_FILTER_BOX;
    std::vector<float> group(8);
    stbir__contributors taken;
    if (stbir__use_upsampling(scale)) {
      // A region a hair longer than its old pixels, from rounding.
      const float radius =
          stbir__filter_info_table[filter].support(1 / scale) * scale;
      for (int k = 0; k < n; ++k) {
        int low = 0;
        int high = 0;
        float centre = 0;
        stbir__calculate_sample_range_upsample(k, radius, scale, shift, &low,
                                               &high, &centre);
        if (high - low + 2 > static_cast<int>(group.size())) {
          group.resize(high - low + 2);
        }
        stbir__calculate_coefficients_upsample(filter, scale, low, high, centre,
                                               &taken, group.data());
        for (int i = 0; i <= taken.n1 - taken.n0; ++i) {
          add(first + k, taken.n0 + i, group[i]);
        }
      }
      return;
    }
    const float radius =
        stbir__filter_info_table[filter].support(scale) / scale;
    const int margin = stbir__get_filter_pixel_margin(filter, scale);
    const auto range = [&](int j, int* low, int* high, float* centre) {
      stbir__calculate_sample_range_downsample(j, radius, scale, shift, low,
                                               high, centre);
    };
    // The old pixels whose new ones fall in the region: where they start
    // and end, as the ranges only grow.
    const auto new_last = [&](int j) {
      int low, high;
      float centre;
      range(j, &low, &high, &centre);
      return high;
    };
    const auto new_first = [&](int j) {
      int low, high;
      float centre;
      range(j, &low, &high, &centre);
      return low;
    };
    int from = -margin;
    int to = length + margin;
    {
      int lo = from, hi = to;  // the first j whose last new pixel is >= 0
      while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (new_last(mid) < 0)
          lo = mid + 1;
        else
          hi = mid;
      }
      from = lo;
      hi = to;  // the first j whose first new pixel is past the region
      while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (new_first(mid) < n)
          lo = mid + 1;
        else
          hi = mid;
      }
      to = lo;
    }
    std::vector<float> totals(n, 0.0f);
    for (int j = from; j < to; ++j) {
      int low = 0;
      int high = 0;
      float centre = 0;
      range(j, &low, &high, &centre);
      if (high - low + 2 > static_cast<int>(group.size())) {
        group.resize(high - low + 2);
      }
      stbir__calculate_coefficients_downsample(filter, scale, low, high, centre,
                                               &taken, group.data());
      for (int k = std::max(taken.n0, 0); k <= std::min(taken.n1, n - 1); ++k) {
        const float weight = group[k - taken.n0];
        totals[k] += weight;
        add(first + k, j, weight);
      }
    }
    // Each new pixel's weights brought to a sum of 1, as stb does.
    for (int k = 0; k < n; ++k) {
      const float inverse = 1 / totals[k];
      for (WeightRun& run : building_[first + k]) run.weight *= inverse;
    }
  }

  std::vector<std::vector<WeightRun>> building_;
  std::vector<WeightRun> runs_;
  std::vector<size_t> starts_;
  int lowest_ = 0;
  int highest_ = 0;
};

// A sample at depth bits as 8 bits, rounded.
unsigned char eight_bits(unsigned sample, int depth) {
  return static_cast<unsigned char>(depth == 16 ? (sample * 255 + 32767) / 65535
                                                : sample);
}

// Sample i of a row at depth bits.
inline unsigned sample_of(const unsigned char* samples, size_t i, int depth) {
  if (depth == 8) return samples[i];
  uint16_t value;
  std::memcpy(&value, samples + 2 * i, 2);
  return value;
}

// A sum in linear light as stb encodes it at the picture's depth, then 8
// bits.
unsigned char encoded(float sum, int depth) {
  if (depth == 8) return stbir__linear_to_srgb_uchar(sum);
  const int sample = STBIR__ROUND_INT(
      stbir__linear_to_srgb(stbir__saturate(sum)) * stbir__max_uint16_as_float);
  return eight_bits(static_cast<unsigned>(sample), 16);
}

// Where new pixel i of count takes its old one from, of length: the one
// under its centre.
int nearest(int i, int count, int length) {
  return static_cast<int>((2 * static_cast<int64_t>(i) + 1) * length /
                          (2 * static_cast<int64_t>(count)));
}

}  // namespace

// The shrinking: the weights of both stored axes, the sums of the row that
// came last, and the sums of the new rows that are still taking old ones.
struct PictureResize::Shrink {
  Shrink(const PictureLayout& layout, ShownAxis along_axis, ShownAxis down_axis,
         int shrunk_columns, int shrunk_rows)
      : along(layout.width, along_axis.across ? shrunk_columns : shrunk_rows,
              along_axis.across ? 1 : std::min(shrunk_rows, resize_bands)),
        down(layout.height, down_axis.across ? shrunk_columns : shrunk_rows,
             down_axis.across ? 1 : std::min(shrunk_rows, resize_bands)),
        along_reversed(along_axis.reversed),
        down_reversed(down_axis.reversed),
        width(layout.width),
        height(layout.height),
        depth(layout.depth),
        sums(3 * static_cast<size_t>(along.count())),
        fill_sums(3 * static_cast<size_t>(along.count())) {
    if (depth == 16) {
      light16.resize(65536);
      for (int v = 0; v < 65536; ++v) {
        light16[v] = stbir__srgb_to_linear(static_cast<float>(v) /
                                           stbir__max_uint16_as_float);
      }
    }
    // The stored pixels each new one along a row takes, for rows that are
    // partly one fill colour.
    for (int k = 0; k < along.count(); ++k) {
      int low = stored_along(std::clamp(along.first(k), 0, width - 1));
      int high = stored_along(std::clamp(along.last(k), 0, width - 1));
      if (low > high) std::swap(low, high);
      along_low.push_back(low);
      along_high.push_back(high);
    }
    // The new rows in the order the stored rows reach them.
    const int count = down.count();
    for (int t = 0; t < count; ++t) {
      const int k = down_reversed ? count - 1 - t : t;
      const int low = down.first(k);
      const int high = down.last(k);
      reach_first.push_back(down_reversed ? height - 1 - high : low);
      reach_last.push_back(down_reversed ? height - 1 - low : high);
    }
    lowest_reach = down_reversed ? height - 1 - down.highest() : down.lowest();
    highest_reach = down_reversed ? height - 1 - down.lowest() : down.highest();
  }

  int stored_along(int shown) const {
    return along_reversed ? width - 1 - shown : shown;
  }

  // A stored pixel in linear light, as stb decodes it.
  float light(const unsigned char* samples, std::ptrdiff_t i) const {
    const unsigned value = sample_of(samples, i, depth);
    return depth == 8 ? stbir__srgb_uchar_to_linear_float[value]
                      : light16[value];
  }

  // The sums along a whole row of stored samples.
  void sum_row(const unsigned char* samples, float* out) const {
    const int count = along.count();
    const std::ptrdiff_t step = along_reversed ? -3 : 3;
    for (int k = 0; k < count; ++k) {
      float red = 0;
      float green = 0;
      float blue = 0;
      for (const WeightRun* run = along.begin(k); run != along.end(k); ++run) {
        const float weight = run->weight;
        if (run->first >= 0 && run->last < width) {
          std::ptrdiff_t at =
              3 * static_cast<std::ptrdiff_t>(stored_along(run->first));
          for (int j = run->first; j <= run->last; ++j, at += step) {
            red += light(samples, at) * weight;
            green += light(samples, at + 1) * weight;
            blue += light(samples, at + 2) * weight;
          }
          continue;
        }
        for (int j = run->first; j <= run->last; ++j) {
          const size_t at = 3 * static_cast<size_t>(
                                    stored_along(std::clamp(j, 0, width - 1)));
          red += light(samples, at) * weight;
          green += light(samples, at + 1) * weight;
          blue += light(samples, at + 2) * weight;
        }
      }
      out[3 * k] = red;
      out[3 * k + 1] = green;
      out[3 * k + 2] = blue;
    }
  }

  // The sums along a row that is fill but for a span of samples: new
  // pixels that take fill alone are the fill row's.
  void sum_span(const StoredRow& row, const unsigned char* fill, float* out) {
    const size_t bytes = depth / 8;
    const size_t pixel = 3 * bytes;
    if (!have_fill || std::memcmp(fill_pixel, fill, pixel) != 0) {
      std::vector<unsigned char> filled(pixel * width);
      for (int x = 0; x < width; ++x) {
        std::memcpy(filled.data() + x * pixel, fill, pixel);
      }
      sum_row(filled.data(), fill_sums.data());
      std::memcpy(fill_pixel, fill, pixel);
      have_fill = true;
    }
    const int count = along.count();
    const int span_end = row.left + row.count;
    for (int k = 0; k < count; ++k) {
      if (along_high[k] < row.left || along_low[k] >= span_end) {
        std::memcpy(out + 3 * k, fill_sums.data() + 3 * k, 3 * sizeof(float));
        continue;
      }
      float sum[3] = {0, 0, 0};
      for (const WeightRun* run = along.begin(k); run != along.end(k); ++run) {
        for (int j = run->first; j <= run->last; ++j) {
          const int x = stored_along(std::clamp(j, 0, width - 1));
          const bool inside = x >= row.left && x < span_end;
          const unsigned char* from =
              inside ? row.samples + (x - row.left) * pixel : fill;
          for (int c = 0; c < 3; ++c) sum[c] += light(from, c) * run->weight;
        }
      }
      std::memcpy(out + 3 * k, sum, sizeof sum);
    }
  }

  // Stored row v's sums go into the new rows that take it: v stands for
  // the rows past the edge too, as the edge pixels stand for them.
  template <typename Finish>
  void add_row(int v, Finish finish) {
    const int from = v == 0 ? std::min(lowest_reach, 0) : v;
    const int to = v == height - 1 ? std::max(highest_reach, v) : v;
    for (int reach = from; reach <= to; ++reach) add_reach(reach, finish);
  }

  template <typename Finish>
  void add_reach(int reach, Finish finish) {
    const int count = down.count();
    while (next_unstarted < count && reach_first[next_unstarted] <= reach) {
      open.emplace_back(sums.size(), 0.0f);
      ++next_unstarted;
    }
    const int j = down_reversed ? height - 1 - reach : reach;
    for (int t = next_open; t < next_unstarted; ++t) {
      if (reach < reach_first[t] || reach > reach_last[t]) continue;
      const int k = down_reversed ? count - 1 - t : t;
      const float weight = down.weight(k, j);
      std::vector<float>& into = open[t - next_open];
      const size_t size = into.size();
      for (size_t i = 0; i < size; ++i) into[i] += sums[i] * weight;
    }
    while (next_open < next_unstarted && reach_last[next_open] <= reach) {
      finish(down_reversed ? count - 1 - next_open : next_open, open.front());
      open.pop_front();
      ++next_open;
    }
  }

  AxisWeights along;  // the stored row's axis, as shown
  AxisWeights down;   // the stored column's
  bool along_reversed;
  bool down_reversed;
  int width;  // stored
  int height;
  int depth;
  std::vector<float> light16;
  std::vector<int> along_low;  // stored pixels new pixel k takes
  std::vector<int> along_high;
  std::vector<float> sums;  // the last row's, three a new pixel
  std::vector<float> fill_sums;
  unsigned char fill_pixel[6] = {};
  bool have_fill = false;
  std::vector<unsigned char> last_row;  // whole, to tell a row repeated
  bool have_last = false;
  // The stored rows that new row t (in the order they are reached) takes.
  std::vector<int> reach_first;
  std::vector<int> reach_last;
  int lowest_reach = 0;
  int highest_reach = 0;
  int next_open = 0;
  int next_unstarted = 0;
  std::deque<std::vector<float>> open;
};

PictureResize::PictureResize(const PictureLayout& layout, int columns, int rows)
    : layout_(layout),
      across_(stored_row_axis(layout.orientation)),
      down_(stored_column_axis(layout.orientation)),
      columns_(columns),
      rows_(rows),
      shrunk_columns_(std::min(columns, layout.shown_width())),
      shrunk_rows_(std::min(rows, layout.shown_height())) {
  const size_t plane = static_cast<size_t>(shrunk_columns_) * shrunk_rows_;
  shrunk_.reset(new_big_array(3 * plane), delete_big_array);
  if (shrunk_columns_ != layout.shown_width() ||
      shrunk_rows_ != layout.shown_height()) {
    shrink_ = std::make_unique<Shrink>(layout, across_, down_, shrunk_columns_,
                                       shrunk_rows_);
  }
}

PictureResize::~PictureResize() = default;

size_t PictureResize::bytes_for(int width) {
  // The last row kept, and a row of fill, at 16 bits.
  return static_cast<size_t>(width) * 12;
}

void PictureResize::put_rows(const StoredRow& row, int repeat) {
  // Rows past the last would land outside the planes.
  repeat = std::min(repeat, layout_.height - next_row_);
  if (repeat <= 0) return;
  const int width = layout_.width;
  const int depth = layout_.depth;
  const size_t pixel = 3 * static_cast<size_t>(depth / 8);
  const size_t plane = static_cast<size_t>(shrunk_columns_) * shrunk_rows_;
  unsigned char* const grid = shrunk_.get();
  // A new pixel (along a stored row's axis at a, down at b) into the grid.
  const auto place = [&](int a, int b) {
    const int x = across_.across ? a : b;
    const int y = across_.across ? b : a;
    return static_cast<size_t>(y) * shrunk_columns_ + x;
  };
  if (!shrink_) {
    // As large as shown or smaller: each pixel as it is.
    for (int r = 0; r < repeat; ++r, ++next_row_) {
      const int b = down_.shown(next_row_, layout_.height);
      for (int x = 0; x < width; ++x) {
        const bool inside = x >= row.left && x < row.left + row.count;
        const unsigned char* from =
            inside ? row.samples + (x - row.left) * pixel : row.fill;
        const size_t at = place(across_.shown(x, width), b);
        for (int c = 0; c < 3; ++c) {
          grid[c * plane + at] = eight_bits(sample_of(from, c, depth), depth);
        }
      }
    }
    return;
  }
  Shrink& shrink = *shrink_;
  const bool whole = row.count == width;
  if (whole) {
    // A row like the last has its sums.
    const size_t bytes = pixel * width;
    if (!shrink.have_last ||
        std::memcmp(shrink.last_row.data(), row.samples, bytes) != 0) {
      shrink.sum_row(row.samples, shrink.sums.data());
      shrink.last_row.assign(row.samples, row.samples + bytes);
      shrink.have_last = true;
    }
  } else {
    shrink.have_last = false;
    shrink.sum_span(row, row.fill, shrink.sums.data());
  }
  const int along_count = shrink.along.count();
  const auto finish = [&](int k, const std::vector<float>& sums) {
    for (int a = 0; a < along_count; ++a) {
      const size_t at = place(a, k);
      for (int c = 0; c < 3; ++c) {
        grid[c * plane + at] = encoded(sums[3 * a + c], depth);
      }
    }
  };
  for (int r = 0; r < repeat; ++r, ++next_row_) {
    shrink.add_row(next_row_, finish);
  }
}

ImagePlanes PictureResize::picture() {
  const size_t shrunk_plane =
      static_cast<size_t>(shrunk_columns_) * shrunk_rows_;
  ImagePlanes result;
  result.width = columns_;
  result.height = rows_;
  if (shrunk_columns_ == columns_ && shrunk_rows_ == rows_) {
    result.red = shrunk_.get();
    result.green = shrunk_.get() + shrunk_plane;
    result.blue = shrunk_.get() + 2 * shrunk_plane;
    result.pixels = shrunk_;
    return result;
  }
  // Grown by repeating the nearest pixel.
  const size_t plane = static_cast<size_t>(columns_) * rows_;
  std::shared_ptr<unsigned char> grown(new_big_array(3 * plane),
                                       delete_big_array);
  std::vector<int> from_x(columns_);
  for (int x = 0; x < columns_; ++x) {
    from_x[x] = nearest(x, columns_, shrunk_columns_);
  }
  for (int c = 0; c < 3; ++c) {
    const unsigned char* in = shrunk_.get() + c * shrunk_plane;
    unsigned char* out = grown.get() + c * plane;
    for (int y = 0; y < rows_; ++y) {
      const unsigned char* from =
          in + static_cast<size_t>(nearest(y, rows_, shrunk_rows_)) *
                   shrunk_columns_;
      for (int x = 0; x < columns_; ++x) *out++ = from[from_x[x]];
    }
  }
  result.red = grown.get();
  result.green = grown.get() + plane;
  result.blue = grown.get() + 2 * plane;
  result.pixels = grown;
  return result;
}
