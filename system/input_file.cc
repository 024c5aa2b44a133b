#include "system/input_file.h"

std::FILE* open_for_reading(const std::filesystem::path& file) {
#if defined(_WIN32)
  return _wfopen(file.c_str(), L"rb");
#else
  return std::fopen(file.c_str(), "rb");
#endif
}
