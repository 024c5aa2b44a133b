#ifndef QUORVEL_SYSTEM_INPUT_FILE_H_
#define QUORVEL_SYSTEM_INPUT_FILE_H_

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

// Files read under any name: on Windows through their UTF-16 names, so that
// names outside the ANSI code page open too.

// The file opened for reading in binary, or null with errno set.
std::FILE* open_for_reading(const std::filesystem::path& file);

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A file that closes itself.
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// Moves to offset bytes from the file's start, past 2 GB too (a long is 32
// bits on Windows). False when the file cannot be positioned there.
bool seek_to(std::FILE* file, uint64_t offset);

// A gzipped file opened for zlib's reading (a gzFile), or null.
struct gzFile_s;
gzFile_s* open_gzip_for_reading(const std::filesystem::path& file);

#endif  // QUORVEL_SYSTEM_INPUT_FILE_H_
