// libFuzzer target: the whole way from a file's bytes to a sprite's — the
// input checks, the image library's loading and the mapping — for a file
// named input.bmp, or input.bmp.<extension> with QUORVEL_FUZZ_EXTENSION set,
// since the name picks the library's first reader.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "input/input_check.h"
#include "sprite/map_image.h"
#include "sprite/sprite_file.h"
#include "system/big_array.h"
#include "system/work_folder.h"
#include "tests/library_fuzzing.h"

namespace {

const std::string& input_path() {
  static const std::string path = [] {
    char folder[] = "/tmp/quorvel-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr) abort();
    // No converter is found, so the tool starts none of its own either.
    setenv("PATH", "", 1);
    const char* extension = getenv("QUORVEL_FUZZ_EXTENSION");
    std::string name = std::string(folder) + "/input.bmp";
    if (extension != nullptr && extension[0] != '\0') {
      name += std::string(".") + extension;
    }
    return name;
  }();
  return path;
}

// The tool keeps its results until it ends; a fuzzing process runs on.
void release_results() {
  for (unsigned char** grid : {attribute_grid, shade_grid}) {
    if (grid != nullptr && height > 0) delete_big_array(grid[0]);
    delete[] grid;
  }
  attribute_grid = shade_grid = nullptr;
  if (sprite_buffer != nullptr) delete_big_array(sprite_buffer);
  sprite_buffer = nullptr;
  width = height = 0;
  close_files_left_open();
  remove_work_folder();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* const path = input_path().c_str();
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  // Run-length bitmaps of a few bytes may claim gigabytes of pixels, which
  // the tool grants where the machine has them; a fuzzing process has a
  // smaller limit than a machine.
  std::string err;
  {
    // Closed here: the file the checks keep open is the tool's, not one of
    // the library's that release_results closes.
    InputFormat input;
    if (check_input(path, &input, &err) == 0 && input.pixels > (1u << 20)) {
      return 0;
    }
  }
  try {
    if (map_image(path, &err) == 0) fill_sprite_buffer();
  } catch (...) {
    // A failure the tool reports and ends on.
  }
  release_results();
  return 0;
}
