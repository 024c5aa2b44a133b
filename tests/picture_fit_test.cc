#include "fit/picture_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/picture_sink.h"

namespace {

// A picture as stored: width x height pixels of three bytes, rows from the
// top.
struct Stored {
  int width;
  int height;
  std::vector<unsigned char> rgb;
};

Stored random_picture(int width, int height, unsigned seed) {
  Stored picture{width, height, {}};
  std::srand(seed);
  for (int i = 0; i < 3 * width * height; ++i) {
    // Runs of one colour too, so that some areas are flat.
    picture.rgb.push_back(static_cast<unsigned char>(
        i % 7 < 3 ? 40 * (i % 3) : std::rand() % 256));
  }
  return picture;
}

// The stored picture turned as EXIF's orientation shows it.
Stored shown(const Stored& stored, int orientation) {
  const int w = stored.width;
  const int h = stored.height;
  const bool sideways = orientation >= 5;
  Stored out{sideways ? h : w, sideways ? w : h, {}};
  out.rgb.resize(stored.rgb.size());
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) {
      int x = u;
      int y = v;
      switch (orientation) {
        case 2: x = w - 1 - u; break;
        case 3:
          x = w - 1 - u;
          y = h - 1 - v;
          break;
        case 4: y = h - 1 - v; break;
        case 5:
          x = v;
          y = u;
          break;
        case 6:
          x = h - 1 - v;
          y = u;
          break;
        case 7:
          x = h - 1 - v;
          y = w - 1 - u;
          break;
        case 8:
          x = v;
          y = w - 1 - u;
          break;
        default: break;
      }
      for (int c = 0; c < 3; ++c) {
        out.rgb[3 * (static_cast<size_t>(y) * out.width + x) + c] =
            stored.rgb[3 * (static_cast<size_t>(v) * w + u) + c];
      }
    }
  }
  return out;
}

struct Fitted {
  std::vector<unsigned char> planes;  // red, green, blue
  std::vector<unsigned char> flat;
};

// The picture fitted to columns x rows with its rows handed on one by one,
// or (fill_spans) each as a span between two pixels of fill where its first
// and last pixels are alike, as a GIF's frame on its screen comes.
Fitted fit(const Stored& stored, int orientation, int columns, int rows,
           bool fill_spans = false) {
  PictureFit fitting(
      [&](int, int, uint64_t, int* c, int* r, std::string*) {
        *c = columns;
        *r = rows;
        return 0;
      },
      0x000000, true);
  PictureLayout layout;
  layout.width = stored.width;
  layout.height = stored.height;
  layout.orientation = orientation;
  std::string err;
  EXPECT_EQ(fitting.begin(layout, &err), 0);
  for (int y = 0; y < stored.height; ++y) {
    const unsigned char* row = stored.rgb.data() + 3 * y * stored.width;
    StoredRow whole{row, 0, stored.width, nullptr};
    if (fill_spans && stored.width > 2) {
      // The row's own pixel 0 as the fill on both sides of the rest.
      StoredRow span{row + 3, 1, stored.width - 2, row};
      const bool alike = std::equal(row, row + 3, row + 3 * (stored.width - 1));
      fitting.put_rows(alike ? span : whole, 1);
    } else {
      fitting.put_rows(whole, 1);
    }
  }
  const ImagePlanes picture = fitting.picture();
  Fitted result;
  const size_t plane = static_cast<size_t>(picture.width) * picture.height;
  for (const unsigned char* p : {picture.red, picture.green, picture.blue}) {
    result.planes.insert(result.planes.end(), p, p + plane);
  }
  result.flat = fitting.flat_areas();
  return result;
}

// A turned picture's rows come in its stored order: the areas each new
// pixel averages, and which are flat, are the shown picture's all the
// same. Where the rows come as shown or mirrored the sums are the very
// same; where they come in another order they may round apart by 1.
TEST(PictureFit, ATurnedPictureIsFittedAsItIsShown) {
  const Stored stored = random_picture(37, 23, 5);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const Stored upright = shown(stored, orientation);
    for (const auto& size : {std::pair<int, int>{11, 7},
                             {5, 13},
                             {50, 9},
                             {upright.width, upright.height},
                             {3, 40}}) {
      const Fitted turned = fit(stored, orientation, size.first, size.second);
      const Fitted expected = fit(upright, 1, size.first, size.second);
      EXPECT_EQ(turned.flat, expected.flat) << orientation;
      ASSERT_EQ(turned.planes.size(), expected.planes.size());
      int most = 0;
      for (size_t i = 0; i < turned.planes.size(); ++i) {
        most = std::max(most, std::abs(turned.planes[i] - expected.planes[i]));
      }
      EXPECT_LE(most, orientation <= 2 ? 0 : 1)
          << orientation << " " << size.first << "x" << size.second;
    }
  }
}

// A row that comes as a span on fill is the row it stands for.
TEST(PictureFit, ARowOfFillAndASpanIsTheWholeRow) {
  Stored stored = random_picture(41, 30, 9);
  // Rows whose two ends are alike, as a frame on a clear screen has them.
  for (int y = 0; y < stored.height; y += 2) {
    unsigned char* row = stored.rgb.data() + 3 * y * stored.width;
    std::copy(row, row + 3, row + 3 * (stored.width - 1));
  }
  for (const auto& size :
       {std::pair<int, int>{7, 5}, {41, 30}, {60, 31}, {13, 30}}) {
    const Fitted spans = fit(stored, 1, size.first, size.second, true);
    const Fitted whole = fit(stored, 1, size.first, size.second);
    EXPECT_EQ(spans.planes, whole.planes);
    EXPECT_EQ(spans.flat, whole.flat);
  }
}

}  // namespace
