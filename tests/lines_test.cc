/*
 * Checks how message lines are built: fill_line puts values into the holes of a line, count_holes
 * counts those holes, and damaged_line joins a name, a kind of file and a fault. The expected
 * texts are spelled out whole, so rewording a line means changing them here too.
 */
#include "system/lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cells/lines.h"
#include "input/lines.h"
#include "view/lines.h"

namespace {

TEST(FillLine, PutsNamesAndNumbersInOrder) {
  EXPECT_EQ(
      fill_line(line_sprite_cut_short, "s.spr", 3, 2, 28, uint64_t{9}),
      "s.spr is cut short: its header says 3 x 2 cells, which take 28 bytes, but it has 9.");
  EXPECT_EQ(fill_line(damage_size, int64_t{-4}, 0),
            "its size is -4 x 0 pixels");
}

// A name is the user's: braces in it are not places for the next value.
TEST(FillLine, NeverFillsAValueItself) {
  EXPECT_EQ(
      fill_line(line_picture_is_sprite, "{}{}.bmp"),
      "{}{}.bmp is the sprite itself: give the picture a name of its own.");
  EXPECT_EQ(fill_line(line_damaged, "a{}.bmp", "bitmap", "{}"),
            "a{}.bmp is a damaged bitmap: {}.");
}

TEST(CountHoles, CountsEachPairOfBraces) {
  EXPECT_EQ(count_holes(""), 0);
  EXPECT_EQ(count_holes("{} x {}"), 2);
  // Only an opening brace directly followed by a closing one counts: here the inner pair does,
  // while the outer braces and the last one do not.
  EXPECT_EQ(count_holes("{{}}{"), 1);
  EXPECT_EQ(count_holes("{}{}}"), 2);
}

TEST(DamagedLine, FramesThePartFoundWrong) {
  EXPECT_EQ(damaged_line("x.bmp.gz", "gzip file", damage_gzip_corrupt),
            "x.bmp.gz is a damaged gzip file: its compressed data is corrupt.");
}

}  // namespace
