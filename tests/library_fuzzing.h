// What a fuzzer that runs the image library needs, for one fuzzer's own
// source file to include once.

#ifndef QUORVEL_TESTS_LIBRARY_FUZZING_H_
#define QUORVEL_TESTS_LIBRARY_FUZZING_H_

#include <algorithm>
#include <cstdio>
#include <vector>

// The library starts its outside converters through system(); refusing them
// here keeps each run in this process and fast. Findings are replayed with
// the real tool, converters and all.
extern "C" int system(const char*) { return -1; }

// The library leaves a file open on some of its error paths. That costs the
// tool nothing, as it ends, but a fuzzing process would run out of files:
// the library's fopen and fclose are wrapped (-Wl,--wrap) to track them.
namespace {
std::vector<std::FILE*> open_files;
}  // namespace

extern "C" std::FILE* __real_fopen(const char* path, const char* mode);
extern "C" int __real_fclose(std::FILE* file);

extern "C" std::FILE* __wrap_fopen(const char* path, const char* mode) {
  std::FILE* file = __real_fopen(path, mode);
  if (file != nullptr) open_files.push_back(file);
  return file;
}

extern "C" int __wrap_fclose(std::FILE* file) {
  open_files.erase(std::remove(open_files.begin(), open_files.end(), file),
                   open_files.end());
  return __real_fclose(file);
}

namespace {

// Closes what the library left open; nothing of the run's may still use it.
void close_files_left_open() {
  for (std::FILE* file : open_files) __real_fclose(file);
  open_files.clear();
}

}  // namespace

#endif  // QUORVEL_TESTS_LIBRARY_FUZZING_H_
