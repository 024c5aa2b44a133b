#ifndef QUORVEL_SYSTEM_INPUT_FILE_H_
#define QUORVEL_SYSTEM_INPUT_FILE_H_

#include <cstdio>
#include <filesystem>
#include <memory>

// The file opened for reading in binary, or null with errno set; on
// Windows through its UTF-16 name, so that any name opens.
std::FILE* open_for_reading(const std::filesystem::path& file);

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A file that closes itself.
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

#endif  // QUORVEL_SYSTEM_INPUT_FILE_H_
