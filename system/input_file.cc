#include "system/input_file.h"

#include <stdio.h>
#include <zlib.h>

#if defined(_WIN32)

std::FILE* open_for_reading(const std::filesystem::path& file) {
  return _wfopen(file.c_str(), L"rb");
}

bool seek_to(std::FILE* file, uint64_t offset) {
  return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
}

gzFile_s* open_gzip_for_reading(const std::filesystem::path& file) {
  return gzopen_w(file.c_str(), "rb");
}

#else

std::FILE* open_for_reading(const std::filesystem::path& file) {
  return std::fopen(file.c_str(), "rb");
}

bool seek_to(std::FILE* file, uint64_t offset) {
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

gzFile_s* open_gzip_for_reading(const std::filesystem::path& file) {
  return gzopen(file.c_str(), "rb");
}

#endif
