/*
 * Turns failures to write into lines for the user. Both public functions take an errno value from
 * the system's own output code, word it through cannot_write and hand it back with an exit status,
 * printing nothing. may_replace only asks and write_file does not ask, so a caller that must
 * protect existing files calls may_replace first.
 */
#include "system/output_file.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "system/exit_status.h"
#include "system/file_names.h"
#include "system/lines.h"

namespace {

std::string cannot_write(const std::string& name, int reason) {
  return reason == 0 ? fill_line(line_cannot_write, name)
                     : fill_line(line_cannot_write_because, name,
                                 std::strerror(reason));
}

}  // namespace

int may_replace(const char* path, bool force, std::string* err) {
  const std::string name(path);
  std::string target;
  int reason = 0;
  // Links are resolved even under force, so a loop of links is refused either way.
  if (!output_target(path, &target, &reason)) {
    return hand_back(cannot_write(name, reason), exit_failure, err);
  }
  if (force) return exit_success;
  // A folder or a device is refused by the write itself, with its reason.
  std::error_code error;
  // A missing target is not a regular file either, so a new name passes here.
  if (!std::filesystem::is_regular_file(std::filesystem::u8path(target),
                                        error)) {
    return exit_success;
  }
  return hand_back(fill_line(line_output_exists, name), exit_failure, err);
}

int write_file(const char* path, const unsigned char* data, size_t size,
               std::string* err) {
  int reason = 0;
  if (write_output_file(path, data, size, &reason) == output_written) {
    return exit_success;
  }
  return hand_back(cannot_write(path, reason), exit_failure, err);
}
