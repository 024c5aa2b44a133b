/*
 * Runs convert_with_imagemagick with a shell script in the converter's place and checks the
 * status, the error line and what stays in the work folder. SetUp makes the work folder and
 * narrows PATH to the test's own bin folder; TearDown undoes both. A test calls StandIn to write
 * the script before Convert runs it.
 */
#include "input/converter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "system/work_folder.h"

namespace fs = std::filesystem;

namespace {

#if !defined(_WIN32)

// A stand-in for ImageMagick's convert, the only program on PATH: a shell
// script with the given body.
class Converter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(make_work_folder());
    // One folder a test: CTest runs them side by side.
    const fs::path folder =
        fs::path(testing::TempDir()) /
        (std::string("converter_test_") +
         testing::UnitTest::GetInstance()->current_test_info()->name());
    bin_ = folder / "bin";
    // Creates the parent folder as well, which the picture below is written into.
    fs::create_directories(bin_);
    picture_ = (folder / "x.bmp.png").string();
    std::ofstream(picture_, std::ios::binary) << "\x89PNG\r\n\x1a\n";
    const char* path = std::getenv("PATH");
    saved_path_ = path != nullptr ? path : "";
    setenv("PATH", bin_.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    remove_work_folder();
    std::error_code ignored;
    fs::remove_all(bin_.parent_path(), ignored);
  }

  void StandIn(const std::string& body) {
    const fs::path program = bin_ / "convert";
    std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(program, fs::perms::owner_all);
  }

  int Convert(int seconds) {
    return convert_with_imagemagick(picture_.c_str(), "x.bmp.png", content_png,
                                    alpha_dropped, &ppm_, &err_, seconds);
  }

  fs::path bin_;
  std::string picture_;
  std::string saved_path_;
  std::string ppm_;
  std::string err_;
};

TEST_F(Converter, OneThatDoesNotFinishIsEnded) {
  // With exec the sleep takes over the shell's own process, so ending that process leaves no child
  // asleep. The full path is needed because PATH holds bin_ alone.
  StandIn("exec /bin/sleep 60");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Convert(2), 2);
  // 30 seconds leaves a slow machine room above the limit of 2, yet fails if the script's 60 are
  // waited out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(
      err_,
      "x.bmp.png cannot be read: ImageMagick did not finish converting it within 2 seconds.");
  EXPECT_TRUE(fs::is_empty(fs::u8path(work_folder())));
}

TEST_F(Converter, AWorkFolderThatIsGone) {
  StandIn("exit 0");
  fs::remove_all(fs::u8path(work_folder()));
  EXPECT_EQ(Convert(converter_time_limit), 2);
  EXPECT_EQ(
      err_,
      "x.bmp.png cannot be converted: the temporary folder cannot be written.");
}

#endif

}  // namespace
