#include "input/bitmap_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "input/bitmap_format.h"
#include "input/input_check.h"
#include "input/library_reader.h"
#include "system/input_file.h"

namespace fs = std::filesystem;

namespace {

// The test bitmaps, written by tests/write_corpus.py before this runs.
const char* const corpus = QUORVEL_CORPUS_DIR;

// The first pixel where two sets of planes differ, for a failure message.
std::string first_difference(const std::vector<unsigned char>& expected,
                             const std::vector<unsigned char>& actual,
                             int width, int height) {
  const size_t plane = static_cast<size_t>(width) * height;
  const char* const channel[3] = {"red", "green", "blue"};
  for (size_t at = 0; at < plane; ++at) {
    for (int c = 0; c < 3; ++c) {
      if (expected[c * plane + at] != actual[c * plane + at]) {
        return "row " + std::to_string(at / width) + ", column " +
               std::to_string(at % width) + ", " + channel[c] + ": " +
               std::to_string(expected[c * plane + at]) + " by the library, " +
               std::to_string(actual[c * plane + at]) + " by the tool";
      }
    }
  }
  return "";
}

// Every bitmap the library reads, read by the tool's reader as well: the
// two must give the same pixels, a second opinion on both.
TEST(BitmapReader, ReadsWhatTheLibraryReadsToTheSamePixels) {
  int compared = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
    const std::string path = entry.path().u8string();
    InputFormat input;
    std::string err;
    if (check_input(path.c_str(), &input, &err) != 0 ||
        !input.bitmap.is_bitmap || input.reader != input_for_library) {
      continue;
    }
    const BitmapFormat& format = input.bitmap;
    SCOPED_TRACE(path);
    ImagePlanes image;
    ASSERT_EQ(read_with_library(path.c_str(), true, &image, &err), 0) << err;
    const int width = image.width;
    const int height = image.height;
    ASSERT_EQ(width, format.width);
    ASSERT_EQ(height, format.height);

    const size_t plane = static_cast<size_t>(width) * height;
    std::vector<unsigned char> by_library(image.red, image.red + plane);
    by_library.insert(by_library.end(), image.green, image.green + plane);
    by_library.insert(by_library.end(), image.blue, image.blue + plane);
    std::vector<unsigned char> by_tool(3 * plane);
    InputFile in(open_for_reading(entry.path()));
    ASSERT_TRUE(in);
    ASSERT_EQ(decode_bitmap(in.get(), format, path, by_tool.data(),
                            by_tool.data() + plane, by_tool.data() + 2 * plane,
                            nullptr, &err),
              0)
        << err;
    EXPECT_EQ(first_difference(by_library, by_tool, width, height), "");
    ++compared;
  }
  // Without the corpus there is nothing to compare.
  EXPECT_GT(compared, 50);
}

}  // namespace
