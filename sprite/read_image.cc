#include "sprite/read_image.h"

#include <cstdint>
#include <string>

#include "system/big_array.h"
#include "sprite/bitmap_format.h"
#include "sprite/bitmap_reader.h"
#include "system/error_line.h"
#include "system/exit_status.h"
#include "sprite/gzip_input.h"
#include "sprite/input_check.h"
#include "sprite/map_image.h"
#include "system/work_folder.h"

namespace {

bool have_work_folder() {
  if (!work_folder().empty() || make_work_folder()) return true;
  print_error_line(
      "No temporary folder can be made: check the system's temporary "
      "folder (TMPDIR, TEMP).");
  return false;
}

}  // namespace

int read_image(const char* path) {
  InputFormat input;
  int refused = check_input(path, path, &input);
  if (refused != 0) return refused;
  std::string source = path;
  if (input.gzipped) {
    if (!have_work_folder()) return exit_image_failure;
    refused = decompress_gzip(path, &source);
    if (refused != 0) return refused;
    refused = check_input(source.c_str(), path, &input);
    if (refused != 0) return refused;
  }
  // Three bytes a pixel for the decoded picture and two for the grids,
  // then the grids and four bytes a pixel for the sprite. A run-length
  // bitmap of a few bytes can claim 65535 x 65535 pixels.
  if (!memory_available(6 * input.pixels)) {
    print_error_line("Not enough memory to convert the image.");
    return exit_image_failure;
  }
  if (input.bitmap.is_bitmap && input.bitmap.reader == read_by_tool) {
    return read_bitmap(source.c_str(), path, input.bitmap);
  }
  // The library writes temporary files for its outside converters.
  if (!have_work_folder()) return exit_image_failure;
  map_image(source.c_str());
  return exit_success;
}
