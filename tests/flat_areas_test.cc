#include "fit/flat_areas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "input/image_planes.h"
#include "input/picture_sink.h"

namespace {

// The flags for a picture of 8-bit planes apart, its rows as a decoder
// hands them on.
std::vector<unsigned char> flat_areas(const ImagePlanes& image, int columns,
                                      int rows) {
  PictureLayout layout;
  layout.width = image.width;
  layout.height = image.height;
  FlatAreas flat(layout, columns, rows);
  std::vector<unsigned char> row(3 * static_cast<size_t>(image.width));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const size_t i = static_cast<size_t>(y) * image.width + x;
      row[3 * x] = image.red[i];
      row[3 * x + 1] = image.green[i];
      row[3 * x + 2] = image.blue[i];
    }
    flat.put_rows({row.data(), 0, image.width, nullptr}, 1);
  }
  return flat.flags();
}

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
