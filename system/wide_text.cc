/*
 * Converts text between UTF-16 and UTF-8 or the ANSI code page, calling the system twice: once to
 * measure, once to fill a buffer of that size. The length -1 includes the terminating null, which
 * building the string from data() drops again. A failed measurement gives an empty string.
 */
#include "system/wide_text.h"

#include <windows.h>

#include <vector>

std::string utf8_from_wide(const wchar_t* text) {
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::vector<char> result(size);
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr,
                      nullptr);
  return std::string(result.data());
}

std::wstring wide_from_utf8(const char* text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::vector<wchar_t> result(size);
  MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), size);
  return std::wstring(result.data());
}

std::string ansi_from_wide(const std::wstring& text) {
  if (text.empty()) return std::string();
  BOOL lost = FALSE;
  const int size =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1,
                          nullptr, 0, nullptr, &lost);
  // A character the code page lacks sets lost, so the caller gets nothing rather than a path with
  // a substitute in it.
  if (size <= 0 || lost) return std::string();
  std::vector<char> result(size);
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1,
                      result.data(), size, nullptr, &lost);
  return std::string(result.data());
}

Utf8Arguments::Utf8Arguments(int argc, wchar_t** wide_argv) {
  for (int i = 0; i < argc; ++i) {
    arguments_.push_back(utf8_from_wide(wide_argv[i]));
  }
  // Taken only once arguments_ has stopped growing, since a reallocation could leave earlier
  // pointers dangling.
  for (std::string& argument : arguments_) pointers_.push_back(&argument[0]);
  pointers_.push_back(nullptr);
}
