#include "input/input_check.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "input/bitmap_guard.h"
#include "input/lines.h"
#include "input/pnm_reader.h"
#include "input/reader_guard.h"
#include "system/exit_status.h"
#include "system/input_file.h"

namespace fs = std::filesystem;

namespace {

bool starts_with_ignoring_case(const char* text, const char* prefix) {
  for (; *prefix != '\0'; ++text, ++prefix) {
    if (std::tolower(static_cast<unsigned char>(*text)) != *prefix) {
      return false;
    }
  }
  return true;
}

// What the file's first bytes say it is decides how it is checked, and who
// reads it.
int check_content(const fs::path& file, uint64_t size,
                  const std::string& extension, const char* name, Alpha alpha,
                  InputFormat* input, std::string* err) {
  InputFile opened(open_for_reading(file));
  if (!opened) return exit_success;
  unsigned char head[512];
  const size_t length = std::fread(head, 1, sizeof head, opened.get());
  std::rewind(opened.get());

  if (length >= 2 && head[0] == 'B' && head[1] == 'M') {
    const int verdict =
        check_bitmap(opened.get(), size, name, err, &input->bitmap);
    if (verdict != 0) return verdict;
    input->pixels =
        static_cast<uint64_t>(input->bitmap.width) * input->bitmap.height;
    // The library reads no opacity.
    const bool opacity = alpha == alpha_kept && input->bitmap.alpha_mask != 0;
    if (input->bitmap.reader == read_by_tool || opacity) {
      input->reader = input_for_bitmap_reader;
      input->file = std::move(opened);
    }
    return exit_success;
  }
  // Under a bitmap's name the library sniffs the content and hands it to
  // readers that trust any size their headers claim.
  if (extension == "bmp") {
    return hand_back(fill_line(line_not_a_bitmap, name), exit_image_failure,
                     err);
  }
  input->converter_kind = content_kind(head, length);
  if (input->converter_kind != content_other) {
    input->reader = input_to_convert;
    return exit_success;
  }

  const int verdict = check_pnm(opened.get(), size, name, err, &input->pnm);
  if (verdict != 0) return verdict;
  if (input->pnm.is_pnm) {
    input->pixels = static_cast<uint64_t>(input->pnm.width) * input->pnm.height;
    input->reader = input_for_pnm_reader;
    input->file = std::move(opened);
    return exit_success;
  }
  return hand_back(fill_line(line_not_an_image, name), exit_image_failure, err);
}

}  // namespace

int check_input(const char* path, const char* name, InputFormat* input,
                std::string* err, Alpha alpha) {
  *input = InputFormat();
  // The library would download these with curl or wget.
  if (starts_with_ignoring_case(path, "http://") ||
      starts_with_ignoring_case(path, "https://")) {
    return hand_back(line_only_local_files, exit_failure, err);
  }

  const fs::path file = fs::u8path(path);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return exit_success;
  // A folder makes the library fail obscurely; reading a pipe or a device
  // can wait forever.
  if (!fs::is_regular_file(status)) {
    return hand_back(fill_line(line_not_regular_file, name), exit_image_failure,
                     err);
  }

  const std::string extension = library_extension(path);
  const std::string not_converted = fill_line(line_kind_not_converted, name);
  if (extension == "gz") {
    // Decompressed by the tool itself, once: a gzipped file that came out
    // of one (checked under the outer file's name) is not opened.
    if (path != name) return hand_back(not_converted, exit_image_failure, err);
    input->reader = input_to_decompress;
    return exit_success;
  }
  if (is_refused_extension(extension)) {
    return hand_back(not_converted, exit_image_failure, err);
  }

  const uint64_t size = fs::file_size(file, error);
  if (error) return exit_success;
  return check_content(file, size, extension, name, alpha, input, err);
}
