#include "system/output_file.h"

#include <cstring>

#include "system/exit_status.h"
#include "system/lines.h"

int write_file(const char* path, const unsigned char* data, size_t size,
               std::string* err) {
  int reason = 0;
  if (write_output_file(path, data, size, &reason) == output_written) {
    return exit_success;
  }
  const std::string name(path);
  return hand_back(reason == 0 ? fill_line(line_cannot_write, name)
                               : fill_line(line_cannot_write_because, name,
                                           std::strerror(reason)),
                   exit_failure, err);
}
