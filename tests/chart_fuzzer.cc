// libFuzzer target: bytes as a screenshot of the chart, read as
// quorvel-fit --read-chart reads one, and as a looks table, read as
// --console reads one. Either may be refused; neither may crash, and a
// table that is taken must give the looks it was read with back.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cells/looks_table.h"
#include "fit/chart_reader.h"
#include "system/big_array.h"
#include "system/work_folder.h"
#include "tests/library_fuzzing.h"

namespace {

const std::string& folder() {
  static const std::string path = [] {
    char name[] = "/tmp/quorvel-chart-fuzz-XXXXXX";
    if (mkdtemp(name) == nullptr) abort();
    setenv("PATH", "", 1);
    set_memory_ceiling(uint64_t{1} << 30);
    return std::string(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  uint32_t colours[16];
  ConsoleLooks looks;
  std::string err;
  if (read_looks_table(text, "fuzz.txt", colours, &looks, &err)) {
    // Written again and read again, the same to the table's precision.
    const std::string again = looks_table_text(colours, looks, {});
    uint32_t colours_again[16];
    ConsoleLooks looks_again;
    if (!read_looks_table(again, "again.txt", colours_again, &looks_again,
                          &err) ||
        looks_table_text(colours_again, looks_again, {}) != again) {
      abort();
    }
  }
  const std::string path = folder() + "/screenshot.png";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  try {
    ChartReading reading;
    read_chart({path}, &reading, &err);
  } catch (...) {
    // A failure the program reports and ends on.
  }
  close_files_left_open();
  remove_work_folder();
  return 0;
}
