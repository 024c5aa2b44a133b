#include "fit/fit_size.h"

namespace {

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
    size.columns = static_cast<uint64_t>(width);
    size.rows = static_cast<uint64_t>(height);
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
