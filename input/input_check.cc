#include "input/input_check.h"

#include <cctype>
#include <cerrno>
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
#include "input/side_limit.h"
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
// The line for a file that cannot be opened, with the system's reason.
std::string cannot_open(const char* name) {
  const int reason = errno;
  if (reason == 0) return fill_line(line_cannot_read, name);
  return fill_line(line_cannot_read_because, name, std::strerror(reason));
}

int check_content(InputFile opened, uint64_t size, const std::string& extension,
                  const char* name, InputOrigin origin,
                  const ReadingRules& rules, InputFormat* input,
                  std::string* err) {
  unsigned char head[512];
  const size_t length = std::fread(head, 1, sizeof head, opened.get());
  std::rewind(opened.get());
  const int max_side = rules.max_side;

  if (length >= 2 && head[0] == 'B' && head[1] == 'M') {
    const int verdict =
        check_bitmap(opened.get(), size, name, err, &input->bitmap, max_side);
    if (verdict != 0) return verdict;
    input->pixels =
        static_cast<uint64_t>(input->bitmap.width) * input->bitmap.height;
    // The library reads no opacity, and it picks its reader by the name.
    const bool opacity =
        rules.alpha == alpha_kept && input->bitmap.alpha_mask != 0;
    if (input->bitmap.reader == read_by_tool || opacity ||
        rules.bitmaps_by_tool) {
      input->reader = input_for_bitmap_reader;
      input->file = std::move(opened);
    }
    return exit_success;
  }
  // Under a bitmap's name the library sniffs the content and hands it to
  // readers that trust any size their headers claim.
  if (extension == "bmp" && !rules.by_content) {
    return hand_back(fill_line(line_not_a_bitmap, name), exit_image_failure,
                     err);
  }
  const ContentKind kind = content_kind(head, length);
  if (rules.by_content && is_gzip(head, length)) {
    // Decompressed once, as a .gz name is.
    if (origin == input_unwrapped) {
      return hand_back(fill_line(line_kind_not_converted, name),
                       exit_image_failure, err);
    }
    input->reader = input_to_decompress;
    return exit_success;
  }
  if (rules.own_decoders &&
      (kind == content_png || kind == content_jpeg || kind == content_gif)) {
    input->reader = input_for_decoder;
    input->decoder_kind = kind;
    input->file = std::move(opened);
    return exit_success;
  }
  input->converter_kind = kind;
  if (input->converter_kind != content_other) {
    input->reader = input_to_convert;
    return exit_success;
  }

  const int verdict =
      check_pnm(opened.get(), size, name, err, &input->pnm, max_side);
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

int check_input(const char* path, const char* name, InputOrigin origin,
                const ReadingRules& rules, InputFormat* input,
                std::string* err) {
  *input = InputFormat();
  // The library would download these with curl or wget.
  if (starts_with_ignoring_case(path, "http://") ||
      starts_with_ignoring_case(path, "https://")) {
    return hand_back(line_only_local_files, exit_failure, err);
  }

  const fs::path file = fs::u8path(path);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  const bool own_line = rules.own_line_for_unopened;
  // The library reports a file it cannot open in its own words.
  if (!fs::exists(status) && !own_line) return exit_success;
  // A folder makes the library fail obscurely; reading a pipe or a device
  // can wait forever.
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    return hand_back(fill_line(line_not_regular_file, name), exit_image_failure,
                     err);
  }

  // As shown, a picture is what it holds, whatever its name.
  const std::string extension = rules.by_content ? "" : library_extension(path);
  const std::string not_converted = fill_line(line_kind_not_converted, name);
  if (extension == "gz") {
    // Decompressed by the tool itself, once: a gzipped file that came out
    // of one (checked under the outer file's name) is not opened.
    if (origin == input_unwrapped) {
      return hand_back(not_converted, exit_image_failure, err);
    }
    input->reader = input_to_decompress;
    return exit_success;
  }
  if (!rules.by_content && is_refused_extension(extension)) {
    return hand_back(not_converted, exit_image_failure, err);
  }

  errno = 0;
  InputFile opened(open_for_reading(file));
  if (!opened) {
    return own_line ? hand_back(cannot_open(name), exit_image_failure, err)
                    : exit_success;
  }
  const uint64_t size = fs::file_size(file, error);
  if (error) {
    return own_line ? hand_back(fill_line(line_cannot_read_because, name,
                                          error.message()),
                                exit_image_failure, err)
                    : exit_success;
  }
  input->size = size;
  return check_content(std::move(opened), size, extension, name, origin, rules,
                       input, err);
}
