/*
 * Checks how a sprite's path is derived and which bytes a sprite consists of. The buffer tests
 * share global state: SetGrids points the global grids at memory the fixture owns,
 * fill_sprite_buffer turns them into sprite_buffer, and Buffer copies the result out for
 * comparison. That order matters, because Buffer takes its length from the current width and
 * height.
 */
#include "sprite/sprite_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cells/sprite_format.h"
#include "cells/sprite_name.h"
#include "sprite/map_image.h"
#include "system/big_array.h"

namespace {

// The new ending is as long as the old one, so the path is rewritten in place, whatever its last
// four characters are. The shortest case has exactly four.
TEST(MakeSpritePath, ReplacesTheLastFourCharacters) {
  const char* const cases[][2] = {
      {"pic.bmp", "pic.spr"},
      {".bmp", ".spr"},
      {"a.bmp.png", "a.bmp.spr"},
      {"photos/pic.bmp", "photos/pic.spr"},
      {"x.bmp.spr", "x.bmp.spr"},
      {"my.bmpfiles/pic.gif", "my.bmpfiles/pic.spr"},
  };
  for (const auto& c : cases) {
    std::string path = c[0];
    make_sprite_path(&path[0]);
    EXPECT_EQ(path, c[1]);
  }
}

// Sets width, height and the grids as map_image would, cell by cell
// (attribute, shade), rows from the top.
class SpriteBuffer : public ::testing::Test {
 protected:
  // Frees only sprite_buffer, as the grids belong to the fixture's vectors. Resetting the pointer
  // lets a test call this itself before the framework does.
  void TearDown() override {
    if (sprite_buffer != nullptr) delete_big_array(sprite_buffer);
    sprite_buffer = nullptr;
  }

  // An empty list leaves every cell zero; otherwise it must hold columns * rows cells, as the
  // index is not checked.
  void SetGrids(int columns, int rows,
                const std::vector<std::pair<int, int>>& cells) {
    width = columns;
    height = rows;
    attributes_.assign(rows, std::vector<unsigned char>(columns));
    shades_.assign(rows, std::vector<unsigned char>(columns));
    // The assignments above may have moved the rows, so pointers from an earlier call must go.
    attribute_rows_.clear();
    shade_rows_.clear();
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < columns && !cells.empty(); ++x) {
        attributes_[y][x] = cells[y * columns + x].first;
        shades_[y][x] = cells[y * columns + x].second;
      }
      attribute_rows_.push_back(attributes_[y].data());
      shade_rows_.push_back(shades_[y].data());
    }
    attribute_grid = attribute_rows_.data();
    shade_grid = shade_rows_.data();
  }

  std::vector<unsigned char> Buffer() const {
    return std::vector<unsigned char>(
        sprite_buffer, sprite_buffer + sprite_file_size(width, height));
  }

 private:
  std::vector<std::vector<unsigned char>> attributes_, shades_;
  std::vector<unsigned char*> attribute_rows_, shade_rows_;
};

// Width and height take two bytes each, then the cell has its glyph 0x2588 low byte first, its
// attribute and a zero.
TEST_F(SpriteBuffer, OneWhitePixel) {
  SetGrids(1, 1, {{0xFF, 3}});
  fill_sprite_buffer();
  EXPECT_EQ(Buffer(), (std::vector<unsigned char>{0x01, 0x00, 0x01, 0x00, 0x88,
                                                  0x25, 0xFF, 0x00}));
}

TEST_F(SpriteBuffer, CellsInRowOrderWithEveryGlyph) {
  SetGrids(2, 2, {{0x00, 3}, {0xFF, 0}, {0x0A, 1}, {0x9C, 2}});
  fill_sprite_buffer();
  EXPECT_EQ(Buffer(), (std::vector<unsigned char>{
                          0x02, 0x00, 0x02, 0x00,  //
                          0x88, 0x25, 0x00, 0x00, 0x91, 0x25, 0xFF, 0x00,
                          0x92, 0x25, 0x0A, 0x00, 0x93, 0x25, 0x9C, 0x00}));
}

TEST_F(SpriteBuffer, LongRowsOfEveryCell) {
  // Rows long enough to be filled many cells at a time, and a partial end.
  const unsigned char glyphs[4] = {0x91, 0x92, 0x93, 0x88};
  std::vector<std::pair<int, int>> cells;
  // The factor 7 gives all 111 cells different attributes, so a misplaced cell shows. Cell 37, the
  // first of the second row, has attribute 259 & 0xFF = 3 and shade 1.
  for (int i = 0; i < 3 * 37; ++i) cells.push_back({(i * 7) & 0xFF, i % 4});
  SetGrids(37, 3, cells);
  fill_sprite_buffer();
  const std::vector<unsigned char> bytes = Buffer();
  for (int i = 0; i < 3 * 37; ++i) {
    const std::vector<unsigned char> cell(bytes.begin() + 4 + 4 * i,
                                          bytes.begin() + 8 + 4 * i);
    EXPECT_EQ(cell, (std::vector<unsigned char>{
                        glyphs[i % 4], 0x25,
                        static_cast<unsigned char>((i * 7) & 0xFF), 0x00}))
        << i;
  }
}

TEST_F(SpriteBuffer, HeaderIsLittleEndianSixteenBits) {
  struct {
    int columns, rows;
    std::vector<unsigned char> header;
  } const cases[] = {
      {300, 2, {0x2C, 0x01, 0x02, 0x00}},
      {266, 10, {0x0A, 0x01, 0x0A, 0x00}},
      {65535, 0, {0xFF, 0xFF, 0x00, 0x00}},
      {0, 65535, {0x00, 0x00, 0xFF, 0xFF}},
      {0, 0, {0x00, 0x00, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    SetGrids(c.columns, c.rows, {});
    // Frees the previous case's buffer before the next fill replaces the pointer.
    TearDown();
    fill_sprite_buffer();
    const std::vector<unsigned char> bytes = Buffer();
    // Stops the test before the header is copied from a buffer that may be too short.
    ASSERT_EQ(bytes.size(), 4 + 4u * c.columns * c.rows);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4),
              c.header)
        << c.columns << " x " << c.rows;
  }
}

}  // namespace
