#ifndef QUORVEL_SYSTEM_WIDE_TEXT_H_
#define QUORVEL_SYSTEM_WIDE_TEXT_H_

// Windows only: its file names are UTF-16, the tool's strings UTF-8.

#include <string>
#include <vector>

std::string utf8_from_wide(const wchar_t* text);
std::wstring wide_from_utf8(const char* text);

// text in the ANSI code page, which is all the image library's file and
// program calls take; empty when the code page cannot spell it exactly.
std::string ansi_from_wide(const std::wstring& text);

// The arguments wmain gets, in UTF-8, as the argc and argv a main takes.
class Utf8Arguments {
 public:
  Utf8Arguments(int argc, wchar_t** wide_argv);
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> arguments_;
  std::vector<char*> pointers_;
};

#endif  // QUORVEL_SYSTEM_WIDE_TEXT_H_
