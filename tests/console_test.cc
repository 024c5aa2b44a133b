#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cells/cell_look.h"
#include "cells/console_schemes.h"

namespace {

// A scheme's colours come in ANSI order (1 red, 4 blue) and the console's
// in attribute order (1 blue, 4 red): with sixteen colours all different,
// each lands where its name says.
TEST(Console, ASchemesColoursTakeTheirAttributes) {
  uint32_t ansi[16];
  for (int i = 0; i < 16; ++i) ansi[i] = 0x100 * i;
  uint32_t attribute[16];
  attribute_order(ansi, attribute);
  // black, blue, green, cyan, red, purple, yellow, white, then bright.
  const std::vector<uint32_t> expected = {
      0x000, 0x400, 0x200, 0x600, 0x100, 0x500, 0x300, 0x700,
      0x800, 0xC00, 0xA00, 0xE00, 0x900, 0xD00, 0xB00, 0xF00};
  EXPECT_EQ(std::vector<uint32_t>(attribute, attribute + 16), expected);
}

TEST(Console, SchemesByNameInAnyWriting) {
  Console console;
  for (const char* name : {"One Half Dark", "one-half-dark", "ONE_HALF_DARK"}) {
    ASSERT_TRUE(console_named(name, &console)) << name;
    // One Half Dark's blue and red, as Windows Terminal lists them.
    EXPECT_EQ(console_colours(console)[1], 0x61AFEFu) << name;
    EXPECT_EQ(console_colours(console)[4], 0xE06C75u) << name;
  }
  Console again;
  ASSERT_TRUE(console_named("one half dark", &again));
  EXPECT_EQ(again, console);
  // Windows Terminal's Campbell is the console's own.
  ASSERT_TRUE(console_named("Campbell", &console));
  EXPECT_EQ(console, console_campbell);
  ASSERT_TRUE(console_named("IBM 5153", &console));
  EXPECT_EQ(console_colours(console)[6], 0xC47E00u);  // its yellow
  for (const char* name : {"vga", "", "one half", "classicx", "Classic"}) {
    EXPECT_FALSE(console_named(name, &console)) << name;
  }
}

}  // namespace
