#include "fit/flat_areas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A picture of width x height from one colour number a pixel (as red, with
// green and blue 0), rows from the top.
ImagePlanes picture(int width, int height,
                    const std::vector<unsigned char>& red) {
  auto planes = std::make_shared<std::vector<unsigned char>>(red);
  planes->resize(2 * red.size(), 0);
  ImagePlanes image;
  image.width = width;
  image.height = height;
  image.red = planes->data();
  image.green = image.blue = planes->data() + red.size();
  image.pixels = planes;
  return image;
}

TEST(FlatAreas, EveryPixelANewOneCoversInPartOrWhole) {
  // Three pixels into two: each new one covers one and a half, so both
  // cover the middle one.
  EXPECT_EQ(flat_areas(picture(3, 1, {5, 5, 9}), 2, 1),
            (std::vector<unsigned char>{1, 0}));
  EXPECT_EQ(flat_areas(picture(3, 1, {5, 9, 9}), 2, 1),
            (std::vector<unsigned char>{0, 1}));
  EXPECT_EQ(flat_areas(picture(4, 1, {5, 5, 9, 9}), 2, 1),
            (std::vector<unsigned char>{1, 1}));
  // Rows too: the left half one colour over both rows, the right not.
  EXPECT_EQ(flat_areas(picture(4, 2, {5, 5, 9, 9, 5, 5, 9, 7}), 2, 1),
            (std::vector<unsigned char>{1, 0}));
}

TEST(FlatAreas, APixelRepeatedIsFlat) {
  // Grown, each new pixel repeats one old one; the same size, its own.
  EXPECT_EQ(flat_areas(picture(2, 1, {5, 9}), 5, 3),
            std::vector<unsigned char>(15, 1));
  EXPECT_EQ(flat_areas(picture(2, 2, {5, 9, 9, 9}), 2, 2),
            std::vector<unsigned char>(4, 1));
  // Shrunk one way and grown the other.
  EXPECT_EQ(flat_areas(picture(4, 1, {5, 5, 9, 7}), 2, 3),
            (std::vector<unsigned char>{1, 0, 1, 0, 1, 0}));
}

}  // namespace
