/*
 * Copies a pattern into a new string in one pass, filling its holes on the way.
 */
#include "system/lines.h"

std::string fill_pattern(const char* pattern, const std::string* values,
                         size_t count) {
  std::string line;
  size_t next = 0;
  for (const char* at = pattern; *at != '\0'; ++at) {
    if (at[0] == '{' && at[1] == '}') {
      // A hole beyond count leaves nothing behind.
      if (next < count) line += values[next++];
      ++at;
    } else {
      line += *at;
    }
  }
  return line;
}
