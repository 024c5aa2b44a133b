// Pictures the viewer refuses for their size alone, asked for with sprites
// whose cells are never read: the size is checked before anything else.

#include <gtest/gtest.h>

#include <string>

#include "cells/cell_bitmap.h"
#include "view/png_view.h"

namespace {

SpriteCells unread_cells(int width, int height) {
  SpriteCells cells;
  cells.width = width;
  cells.height = height;
  return cells;
}

// The encoder counts bytes in an int: 2^31 - 4096 at most.
TEST(PictureSize, AFlatPngBeyondWhatTheEncoderCounts) {
  std::string err;
  EXPECT_EQ(write_png_view(unread_cells(65535, 11000), "never.png", 8, 16, true,
                           console_classic, &err),
            2);
  EXPECT_EQ(err, "A PNG of 65535 x 11000 pixels is too large.");
  EXPECT_EQ(write_png_view(unread_cells(120, 120), "never.png", 256, 256, false,
                           console_campbell, &err),
            2);
  EXPECT_EQ(
      err,
      "A PNG of 30720 x 30720 pixels is too large; use --flat or a smaller --cell.");
}

// The bitmap's file header holds its size in 32 bits.
TEST(PictureSize, ABitmapBeyondFourGigabytes) {
  std::string err;
  CellsLost lost;
  EXPECT_EQ(write_cell_bitmap(unread_cells(65535, 21846), "never.bmp",
                              console_classic, &lost, &err),
            2);
  EXPECT_EQ(
      err,
      "A bitmap of 65535 x 21846 pixels is too large for the format (4 GB at most); write a PNG instead.");
}

}  // namespace
