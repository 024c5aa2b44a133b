/*
 * Checks the 256-entry palette against its expected layout, then the search that picks an entry
 * for a colour. The table tests compare stored values directly. The search tests build on that
 * table and expect the lowest index where several entries are equally near.
 */
#include "sprite/palette.h"

#include <gtest/gtest.h>

namespace {

int red(int i) { return (palette[i].rgb >> 16) & 0xFF; }
int green(int i) { return (palette[i].rgb >> 8) & 0xFF; }
int blue(int i) { return palette[i].rgb & 0xFF; }

TEST(Palette, GridEntriesFollowTheirRule) {
  // For entry 129, 129 % 8 is 1, so red is 0x20; 129 / 8 % 8 is 0, so green is 0; 129 / 64 is 2,
  // so blue is 0x80.
  for (int i = 10; i <= 245; ++i) {
    EXPECT_EQ(red(i), i % 8 * 0x20) << i;
    EXPECT_EQ(green(i), i / 8 % 8 * 0x20) << i;
    EXPECT_EQ(blue(i), i / 64 * 0x40) << i;
  }
}

TEST(Palette, StaticColours) {
  const uint32_t low[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                            0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
  const uint32_t high[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                             0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(palette[i].rgb, low[i]) << i;
    EXPECT_EQ(palette[246 + i].rgb, high[i]) << 246 + i;
  }
}

TEST(Palette, AttributesThatBreakThePattern) {
  EXPECT_EQ(palette[5].attribute, 0x03);
  EXPECT_EQ(palette[6].attribute, 0x07);
  EXPECT_EQ(palette[128].attribute, 0x04);
  EXPECT_EQ(palette[129].attribute, 0x04);
  // A shade above 3 would spill into the next attribute wherever a cell is numbered as attribute *
  // 4 + shade.
  for (const PaletteEntry& entry : palette) EXPECT_LE(entry.shade, 3);
}

// A later duplicate of a colour is never the nearest entry, so only the
// table itself shows that it keeps its own cell.
TEST(Palette, LaterDuplicatesKeepTheirOwnCells) {
  const struct {
    int index, earlier, attribute, shade;
  } cases[] = {{32, 2, 0x02, 3},  {36, 3, 0x06, 3},  {128, 4, 0x04, 3},
               {132, 5, 0x14, 2}, {160, 6, 0x03, 3}, {248, 164, 0x08, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(palette[c.index].rgb, palette[c.earlier].rgb) << c.index;
    EXPECT_EQ(palette[c.index].attribute, c.attribute) << c.index;
    EXPECT_EQ(palette[c.index].shade, c.shade) << c.index;
  }
}

struct NearestCase {
  int r, g, b, index;
};

TEST(NearestPaletteIndex, KnownColours) {
  const NearestCase cases[] = {
      {0x00, 0x00, 0x00, 0},   {0xFF, 0xFF, 0xFF, 255},
      {0x00, 0x80, 0x80, 6},  // before its duplicate 160
      {0x00, 0x00, 0x80, 4},  // before its duplicate 128
      {0x20, 0x00, 0x80, 129}, {0xFF, 0x00, 0x00, 249},
      {0x80, 0x80, 0x80, 164},  // before its duplicate 248
      {0x10, 0x10, 0x10, 0},    // grid points 1-9 are missing
      {0x30, 0x30, 0x30, 73},   // 73, 74, 81 and 82 all lie at 48
  };
  // In the 0x30 grey case entry 73 is 0x20, 0x20, 0x40: 16 off in each channel, 48 in sum.
  for (const NearestCase& c : cases) {
    EXPECT_EQ(nearest_palette_index(c.r, c.g, c.b), c.index)
        << std::hex << c.r << " " << c.g << " " << c.b;
  }
}

TEST(NearestPaletteIndex, EveryEntryColourFindsItsFirstOccurrence) {
  for (int i = 0; i < 256; ++i) {
    // The scan needs no bound, since it stops at i at the latest; for 248 it stops at 164.
    int first = 0;
    while (palette[first].rgb != palette[i].rgb) ++first;
    EXPECT_EQ(nearest_palette_index(red(i), green(i), blue(i)), first) << i;
  }
}

}  // namespace
