/*
 * Tests a name for ".bmp" and turns such a name, in place, into its sprite's.
 */
#include "cells/sprite_name.h"

#include <cctype>
#include <cstring>

bool converts_with_quorvel(const char* name) {
  for (const char* at = name; *at != '\0'; ++at) {
    // The && chain stops at the ending zero, so nothing past it is read.
    if (at[0] == '.' &&
        std::tolower(static_cast<unsigned char>(at[1])) == 'b' &&
        std::tolower(static_cast<unsigned char>(at[2])) == 'm' &&
        std::tolower(static_cast<unsigned char>(at[3])) == 'p') {
      return true;
    }
  }
  return false;
}

void make_sprite_path(char* path) {
  std::memcpy(path + std::strlen(path) - 4, ".spr", 4);
}
