/*
 * Converts text between UTF-16 and UTF-8 with two calls each way: one for the size, one for the
 * text.
 */
#include "sprite/wide_text.h"

#include <windows.h>

#include <vector>

std::string utf8_from_wide(const wchar_t* text) {
  // The length -1 makes the call read up to the terminating null and count it: "ab" gives 3, and 0
  // means failure.
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::vector<char> result(size);
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr,
                      nullptr);
  // Building from the pointer stops at the null, so the counted terminator stays out of the
  // string.
  return std::string(result.data());
}

std::wstring wide_from_utf8(const char* text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::vector<wchar_t> result(size);
  MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), size);
  return std::wstring(result.data());
}
