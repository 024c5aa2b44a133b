#include "input/gzip_input.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "system/work_folder.h"

namespace fs = std::filesystem;

namespace {

// Limits no real machine reaches, set low so that a small file reaches
// them; and the run's work folder, as the tool has one.
class DecompressGzip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(make_work_folder());
    // One file a test: CTest runs them side by side.
    path_ = testing::TempDir() + "gzip_input_test_" +
            testing::UnitTest::GetInstance()->current_test_info()->name() +
            ".bmp.gz";
    gzFile out = gzopen(path_.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    const std::string content(100000, 'B');
    ASSERT_EQ(gzwrite(out, content.data(), content.size()),
              static_cast<int>(content.size()));
    gzclose(out);
  }
  void TearDown() override {
    remove_work_folder();
    std::error_code ignored;
    fs::remove(path_, ignored);
  }

  // What the call gives back, and whether it left a file behind.
  int Decompress(const GzipLimits& limits) {
    const int status = decompress_gzip(path_.c_str(), &inner_, &err_, limits);
    std::error_code ignored;
    if (fs::exists(fs::u8path(work_folder()), ignored)) {
      left_ = !fs::is_empty(fs::u8path(work_folder()), ignored);
    }
    return status;
  }

  std::string path_;
  std::string inner_;
  std::string err_;
  bool left_ = false;
};

TEST_F(DecompressGzip, StopsAtMoreThanAnySpriteCanComeFrom) {
  GzipLimits limits;
  limits.largest_content = 99999;
  EXPECT_EQ(Decompress(limits), 2);
  EXPECT_EQ(err_, path_ + " holds more than any image a sprite can come from.");
  EXPECT_FALSE(left_);
  limits.largest_content = 100000;
  EXPECT_EQ(Decompress(limits), 0) << err_;
}

TEST_F(DecompressGzip, StopsWhenTheDiskHasNoRoomLeft) {
  GzipLimits limits;
  limits.reserve_share = 1;  // everything free is kept free
  EXPECT_EQ(Decompress(limits), 2);
  EXPECT_EQ(err_, "There is not enough disk space in " +
                      fs::u8path(work_folder()).parent_path().u8string() +
                      " to decompress " + path_ +
                      ": it needs more than 1 MiB.");
  EXPECT_FALSE(left_);
}

TEST_F(DecompressGzip, AWorkFolderThatIsGone) {
  // Removed behind the tool's back: nothing can be written there.
  fs::remove_all(fs::u8path(work_folder()));
  EXPECT_EQ(Decompress(GzipLimits()), 2);
  EXPECT_EQ(
      err_,
      path_ +
          " cannot be decompressed: the temporary folder cannot be written.");
}

TEST_F(DecompressGzip, AFileThatCannotBeOpened) {
  fs::remove(path_);
  EXPECT_EQ(Decompress(GzipLimits()), 2);
  EXPECT_EQ(err_, path_ + " cannot be read.");
}

}  // namespace
