// Where outside programs are found on POSIX systems.

#include "system/program_path.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_program(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// PATH's absolute folders only: an empty or relative entry such as "." is
// the working folder, where anyone who can write there could plant one.
std::string absolute_folders(const std::string& path) {
  std::string kept;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string folder = path.substr(start, end - start);
    if (!folder.empty() && folder[0] == '/') {
      if (!kept.empty()) kept += ':';
      kept += folder;
    }
    start = end + 1;
  }
  return kept;
}

}  // namespace

const char imagemagick_program[] = "convert";

std::string find_program(const char* program) {
  const char* path = getenv("PATH");
  const std::string folders = absolute_folders(path == nullptr ? "" : path);
  size_t start = 0;
  while (start < folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate =
        folders.substr(start, end - start) + "/" + program;
    if (is_program(candidate)) return candidate;
    start = end + 1;
  }
  return std::string();
}

std::string library_program_path(const char* program) {
  const std::string found = find_program(program);
  // Nothing can be below /dev/null, which is not a folder.
  return found.empty() ? std::string("/dev/null/") + program : found;
}

void keep_absolute_path_folders() {
  const char* path = getenv("PATH");
  if (path == nullptr) return;
  setenv("PATH", absolute_folders(path).c_str(), 1);
}
