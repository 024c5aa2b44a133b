/*
 * Checks that parse_cell takes two numbers from 1 to 256 with an x or X between them, leading
 * zeros allowed, and refuses other text without touching its outputs.
 */
#include "cells/cell_size.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseCell, TakesWidthByHeight) {
  struct {
    const char* text;
    int width, height;
  } const cases[] = {{"8x16", 8, 16},
                     {"1X1", 1, 1},
                     {"256x256", 256, 256},
                     {"08x016", 8, 16},
                     {"3x5", 3, 5}};
  for (const auto& c : cases) {
    int width = 0, height = 0;
    EXPECT_TRUE(parse_cell(c.text, &width, &height)) << c.text;
    EXPECT_EQ(width, c.width) << c.text;
    EXPECT_EQ(height, c.height) << c.text;
  }
}

TEST(ParseCell, RefusesAnythingElse) {
  for (const char* text :
       {"",      "8",     "8x",    "x16",   "0x16",
        "8x0",   "257x1", "1x257", "8x16x", "axb",
        "+8x16", "8x+16", "-8x16", " 8x16", "8x 16",
        "8 x16", "8x16 ", "8*16",  "0x10",  "99999999999999999999x1",
        "8x16\n"}) {
    // Start values that a refusal must leave alone, even for 8x0, where the width is good and the
    // height is what fails.
    int width = 7, height = 9;
    EXPECT_FALSE(parse_cell(text, &width, &height)) << '"' << text << '"';
    EXPECT_EQ(width, 7) << text;
    EXPECT_EQ(height, 9) << text;
  }
}

}  // namespace
