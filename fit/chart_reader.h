#ifndef QUORVEL_FIT_CHART_READER_H_
#define QUORVEL_FIT_CHART_READER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "cells/cell_look.h"

// What screenshots of the chart (fit/chart.h) say of the console they were
// taken in.
struct ChartReading {
  uint32_t colours[16] = {};  // in attribute order, 0xRRGGBB
  ConsoleLooks looks = {};    // every cell's, in linear light
  // What the looks were measured from, a line a page.
  std::vector<std::string> from;
  // A line for each cell that could not be measured (the cursor over it,
  // say) and was taken from the model instead.
  std::vector<std::string> modelled;
};

// Reads the screenshots (PNG or bitmap, of a screen or a window, one page
// of the chart or several each), which together show every glyph's page
// or the page of all: each frame found and placed, each block measured
// over a window one cell wide and high centred on it (one whole period of
// whatever the glyph draws), the colours taken from the blocks of equal
// colours. Returns 0, or the exit status with *err set to the line.
int read_chart(const std::vector<std::string>& screenshots,
               ChartReading* reading, std::string* err);

#endif  // QUORVEL_FIT_CHART_READER_H_
