#include "cells/cell_size.h"

namespace {

constexpr int most_pixels = 256;

// Digits from text up to the first that is not one, as a side from 1 to
// most_pixels: false for none, or for a number out of range.
bool parse_side(const char** text, int* side) {
  const char* at = *text;
  long value = 0;
  for (; *at >= '0' && *at <= '9'; ++at) {
    value = value * 10 + (*at - '0');
    if (value > most_pixels) return false;
  }
  if (at == *text || value < 1) return false;
  *side = static_cast<int>(value);
  *text = at;
  return true;
}

}  // namespace

bool parse_cell(const char* text, int* cell_width, int* cell_height) {
  int columns = 0;
  int rows = 0;
  if (!parse_side(&text, &columns) || (*text != 'x' && *text != 'X')) {
    return false;
  }
  ++text;
  if (!parse_side(&text, &rows) || *text != '\0') return false;
  *cell_width = columns;
  *cell_height = rows;
  return true;
}
