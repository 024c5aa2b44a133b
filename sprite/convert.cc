#include "sprite/convert.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "system/big_array.h"
#include "input/bitmap_format.h"
#include "input/bitmap_reader.h"
#include "system/error_line.h"
#include "system/exit_status.h"
#include "input/gzip_input.h"
#include "input/input_check.h"
#include "sprite/map_image.h"
#include "system/work_folder.h"

namespace {

struct PlanesDeleter {
  void operator()(unsigned char* array) const { delete_big_array(array); }
};

// Decodes the bitmap at path with the tool's own reader and maps its pixels
// into the grids, as map_image does with the library's. Returns 0, or prints
// the error line (naming the file as name) and returns the exit status.
int read_bitmap(const char* path, const char* name,
                const BitmapFormat& format) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  if (!in.is_open()) {
    print_error_line((std::string(name) + " cannot be read.").c_str());
    return exit_image_failure;
  }
  // The three planes in one array, given back once the grids hold the
  // mapping, as the library's image is.
  const size_t plane = static_cast<size_t>(format.width) * format.height;
  std::unique_ptr<unsigned char, PlanesDeleter> planes(
      new_big_array(3 * plane));
  unsigned char* const red = planes.get();
  std::string damage;
  if (!decode_bitmap(in, format, red, red + plane, red + 2 * plane,
                     &damage)) {
    print_error_line(
        (std::string(name) + " is a damaged bitmap: " + damage + ".").c_str());
    return exit_image_failure;
  }
  map_planes(red, red + plane, red + 2 * plane, format.width, format.height);
  return exit_success;
}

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
