#include "fit/fit_size.h"

namespace {

// The console window's size when nobody has changed it.
constexpr uint64_t console_columns = 80;
constexpr uint64_t console_rows = 25;

// max(1, round(given x along / across x cell_along / cell_across)), halves
// up, in integers: no rounding of a double can tip a half.
uint64_t follow(uint64_t given, uint64_t along, uint64_t across,
                uint64_t cell_along, uint64_t cell_across) {
  const uint64_t numerator = given * along * cell_along;
  const uint64_t denominator = across * cell_across;
  const uint64_t rounded = (2 * numerator + denominator) / (2 * denominator);
  return rounded < 1 ? 1 : rounded;
}

}  // namespace

FitSize fit_size(int width, int height, int columns, int rows, int cell_width,
                 int cell_height) {
  FitSize size;
  if (columns == 0 && rows == 0) {
    // The largest that keeps the shape within the console's default
    // window and the picture's own width.
    const uint64_t wide = static_cast<uint64_t>(width);
    const uint64_t most = wide < console_columns ? wide : console_columns;
    for (uint64_t c = most; c >= 1; --c) {
      const uint64_t r = follow(c, height, width, cell_width, cell_height);
      if (r <= console_rows || c == 1) {
        size.columns = c;
        size.rows = r <= console_rows ? r : console_rows;
        break;
      }
    }
  } else if (rows == 0) {
    size.columns = static_cast<uint64_t>(columns);
    size.rows = follow(columns, height, width, cell_width, cell_height);
  } else if (columns == 0) {
    size.rows = static_cast<uint64_t>(rows);
    size.columns = follow(rows, width, height, cell_height, cell_width);
  } else {
    size.columns = static_cast<uint64_t>(columns);
    size.rows = static_cast<uint64_t>(rows);
  }
  return size;
}
