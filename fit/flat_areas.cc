#include "fit/flat_areas.h"

#include <cstddef>
#include <cstdint>

#include "system/side_by_side.h"

namespace {

// The old pixels [first, end) that new pixel i of count covers, of length.
struct Span {
  int first;
  int end;
};

Span span(int i, int count, int length) {
  if (count < length) {
    const int64_t first = static_cast<int64_t>(i) * length / count;
    const int64_t end =
        (static_cast<int64_t>(i + 1) * length + count - 1) / count;
    return {static_cast<int>(first), static_cast<int>(end)};
  }
  // The pixel under the new one's centre, as the resize repeats it.
  const int at = static_cast<int>((2 * static_cast<int64_t>(i) + 1) * length /
                                  (2 * static_cast<int64_t>(count)));
  return {at, at + 1};
}

}  // namespace

std::vector<unsigned char> flat_areas(const ImagePlanes& image, int columns,
                                      int rows) {
  std::vector<unsigned char> flat(static_cast<size_t>(columns) * rows, 1);
  std::vector<Span> across(columns);
  for (int x = 0; x < columns; ++x) across[x] = span(x, columns, image.width);
  const auto colour = [&image](size_t pixel) {
    return static_cast<uint64_t>(sample_at(image, image.red, pixel)) << 32 |
           static_cast<uint64_t>(sample_at(image, image.green, pixel)) << 16 |
           sample_at(image, image.blue, pixel);
  };
  side_by_side(rows, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const Span down = span(y, rows, image.height);
      unsigned char* out = flat.data() + static_cast<size_t>(y) * columns;
      for (int x = 0; x < columns; ++x) {
        const size_t corner =
            static_cast<size_t>(down.first) * image.width + across[x].first;
        const uint64_t first_colour = colour(corner);
        for (int py = down.first; py < down.end && out[x]; ++py) {
          const size_t row = static_cast<size_t>(py) * image.width;
          for (int px = across[x].first; px < across[x].end; ++px) {
            if (colour(row + px) != first_colour) {
              out[x] = 0;
              break;
            }
          }
        }
      }
    }
  });
  return flat;
}
