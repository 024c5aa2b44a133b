#ifndef QUORVEL_SPRITE_WIDE_TEXT_H_
#define QUORVEL_SPRITE_WIDE_TEXT_H_

// Windows only: its file names are UTF-16, the tool's strings UTF-8.

#include <string>

std::string utf8_from_wide(const wchar_t* text);
std::wstring wide_from_utf8(const char* text);

#endif  // QUORVEL_SPRITE_WIDE_TEXT_H_
