#include "sprite/input_check.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "sprite/bitmap_guard.h"
#include "sprite/error_line.h"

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

// The extension the library chooses its reader by: after the last dot,
// unless a folder separator follows it.
bool has_bitmap_extension(const char* path) {
  const char* dot = std::strrchr(path, '.');
  if (dot == nullptr || std::strpbrk(dot, "/\\") != nullptr) return false;
  return starts_with_ignoring_case(dot, ".bmp") && dot[4] == '\0';
}

int refuse(const std::string& message, int status) {
  print_error_line(message.c_str());
  return status;
}

}  // namespace

int check_input(const char* path, BitmapFormat* bitmap) {
  *bitmap = BitmapFormat();
  // The library would download these with curl or wget.
  if (starts_with_ignoring_case(path, "http://") ||
      starts_with_ignoring_case(path, "https://")) {
    return refuse("Only local files can be converted.", 1);
  }

  const fs::path file = fs::u8path(path);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return 0;
  // A folder makes the library fail obscurely; reading a pipe or a device
  // can wait forever.
  if (!fs::is_regular_file(status)) {
    return refuse(std::string(path) + " is not a regular file.", 2);
  }

  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return 0;
  char magic[2] = {};
  if (!in.read(magic, 2) || magic[0] != 'B' || magic[1] != 'M') {
    // Under a bitmap's name the library sniffs the content and hands it to
    // readers that trust any size their headers claim.
    if (has_bitmap_extension(path)) {
      return refuse(std::string(path) + " is not a bitmap.", 2);
    }
    return 0;
  }
  const uint64_t size = fs::file_size(file, error);
  if (error) return 0;
  in.seekg(0);
  std::string message;
  const int verdict = check_bitmap(in, size, path, &message, bitmap);
  return verdict == 0 ? 0 : refuse(message, verdict);
}
