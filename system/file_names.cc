/*
 * Compares names in two ways: by their spelling alone, for the ending and the folded form, and
 * through the file system, which tells whether two existing paths lead to one file.
 */
#include "system/file_names.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

bool name_ends_in(const char* name, const char* extension) {
  const size_t length = std::strlen(name);
  const size_t tail = std::strlen(extension);
  if (length < tail) return false;
  const char* end = name + length - tail;
  for (size_t i = 0; i < tail; ++i) {
    // The cast keeps bytes of 128 and above from reaching tolower as negative values. Only the
    // name is lowered, so an extension passed as ".PNG" matches nothing.
    if (std::tolower(static_cast<unsigned char>(end[i])) != extension[i]) {
      return false;
    }
  }
  return true;
}

bool same_file(const char* first, const char* second) {
  std::error_code error;
  return std::filesystem::equivalent(std::filesystem::u8path(first),
                                     std::filesystem::u8path(second), error) &&
         !error;
}

std::string folded_name(const std::string& name) {
#if defined(_WIN32)
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '\\') c = '/';
  }
  return folded;
#else
  return name;
#endif
}
