#include "system/lines.h"

#include <cstring>

std::string fill_pattern(const char* pattern, const std::string* values,
                         size_t count) {
  std::string line;
  size_t next = 0;
  for (const char* at = pattern; *at != '\0'; ++at) {
    if (at[0] == '{' && at[1] == '}') {
      if (next < count) line += values[next++];
      ++at;
    } else {
      line += *at;
    }
  }
  return line;
}

std::string cannot_write_line(const std::string& name, int reason) {
  if (reason == 0) return fill_line(line_cannot_write, name);
  return fill_line(line_cannot_write_because, name, std::strerror(reason));
}
