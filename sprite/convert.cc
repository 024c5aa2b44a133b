#include "sprite/convert.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "input/bitmap_format.h"
#include "input/bitmap_reader.h"
#include "input/converter.h"
#include "input/gzip_input.h"
#include "input/input_check.h"
#include "input/pnm_reader.h"
#include "input/side_limit.h"
#include "sprite/map_image.h"
#include "sprite/sprite_file.h"
#include "system/big_array.h"
#include "system/error_line.h"
#include "system/exit_status.h"
#include "system/input_file.h"
#include "system/output_file.h"
#include "system/work_folder.h"

namespace {

int fail(const std::string& line, int status) {
  print_error_line(line.c_str());
  return status;
}

// The library writes temporary files for its outside converters, and a
// gzipped image is decompressed into the folder.
bool have_work_folder() { return !work_folder().empty() || make_work_folder(); }
constexpr char no_work_folder[] =
    "No temporary folder can be made: check the system's temporary folder "
    "(TMPDIR, TEMP).";

struct PlanesDeleter {
  void operator()(unsigned char* array) const { delete_big_array(array); }
};

// Has decode(red, green, blue, &damage) fill three planes of width x
// height and maps them into the grids, as map_image does with the
// library's pixels. The planes lie in one array, given back once the grids
// hold the mapping. Returns 0, or sets *err to the line for a file found
// damaged ("<name> is a damaged <what>: <damage>.") and returns 2.
template <typename Decode>
int decode_and_map(int width, int height, const char* name, const char* what,
                   Decode decode, std::string* err) {
  const size_t plane = static_cast<size_t>(width) * height;
  std::unique_ptr<unsigned char, PlanesDeleter> planes(
      new_big_array(3 * plane));
  unsigned char* const red = planes.get();
  std::string damage;
  if (!decode(red, red + plane, red + 2 * plane, &damage)) {
    *err = std::string(name) + " is a damaged " + what + ": " + damage + ".";
    return exit_image_failure;
  }
  map_planes(red, red + plane, red + 2 * plane, width, height);
  return exit_success;
}

int cannot_read(const char* name, std::string* err) {
  *err = std::string(name) + " cannot be read.";
  return exit_image_failure;
}

// The tool's own readers, for the bitmap or netpbm file at path (named in
// error lines as name).
int read_bitmap(const char* path, const char* name, const BitmapFormat& format,
                std::string* err) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  if (!in.is_open()) return cannot_read(name, err);
  return decode_and_map(
      format.width, format.height, name, "bitmap",
      [&](unsigned char* r, unsigned char* g, unsigned char* b,
          std::string* damage) {
        return decode_bitmap(in, format, r, g, b, damage);
      },
      err);
}

int read_pnm(const char* path, const char* name, const PnmFormat& format,
             std::string* err) {
  InputFile in(open_for_reading(std::filesystem::u8path(path)));
  if (!in) return cannot_read(name, err);
  return decode_and_map(
      format.width, format.height, name, "image",
      [&](unsigned char* r, unsigned char* g, unsigned char* b,
          std::string* damage) {
        return decode_pnm(in.get(), format, r, g, b, damage);
      },
      err);
}

// The work folder goes when the conversion ends, however it ends.
struct WorkFolderRemover {
  ~WorkFolderRemover() { remove_work_folder(); }
};

}  // namespace

namespace {

// A gzipped file is decompressed into the work folder, and an image only a
// converter reads is converted there; either way the result is checked
// again as a file of the user's name. *source is the file to read.
int unwrap(const char* path, InputFormat* input, std::string* source,
           std::string* err) {
  if (!input->gzipped && input->converter_kind == content_other) return 0;
  if (!have_work_folder()) {
    *err = no_work_folder;
    return exit_image_failure;
  }
  std::string inner;
  int status = input->gzipped ? decompress_gzip(path, &inner, err)
                              : convert_with_imagemagick(source->c_str(), path,
                                                         input->converter_kind,
                                                         &inner, err);
  if (status != 0) return status;
  const bool converted = !input->gzipped;
  *source = inner;
  status = check_input(source->c_str(), path, input, err);
  if (status != 0) return status;
  if (converted && (!input->pnm.is_pnm || input->pnm.type != 6)) {
    *err = std::string(path) +
           " cannot be read: ImageMagick wrote no "
           "picture.";
    return exit_image_failure;
  }
  // A gzipped image may need the converter too.
  return unwrap(path, input, source, err);
}

}  // namespace

int read_image(const char* path) {
  InputFormat input;
  std::string err;
  int status = check_input(path, path, &input, &err);
  if (status != 0) return fail(err, status);
  std::string source = path;
  status = unwrap(path, &input, &source, &err);
  if (status != 0) return fail(err, status);
  // Three bytes a pixel for the decoded picture and two for the grids,
  // then the grids and four bytes a pixel for the sprite. A run-length
  // bitmap of a few bytes can claim 65535 x 65535 pixels.
  if (!memory_available(6 * input.pixels)) {
    return fail("Not enough memory to convert the image.", exit_image_failure);
  }
  if (input.bitmap.is_bitmap && input.bitmap.reader == read_by_tool) {
    status = read_bitmap(source.c_str(), path, input.bitmap, &err);
    return status == 0 ? status : fail(err, status);
  }
  if (input.pnm.is_pnm) {
    status = read_pnm(source.c_str(), path, input.pnm, &err);
    return status == 0 ? status : fail(err, status);
  }
  if (!have_work_folder()) return fail(no_work_folder, exit_image_failure);
  status = map_image(source.c_str(), &err);
  // Where the library has reported the failure itself, nothing is added.
  if (status != 0 && !err.empty()) return fail(err, status);
  return status;
}

int convert_to_sprite(char* path) {
  clean_up_on_interrupt();
  WorkFolderRemover remover;
  const int status = read_image(path);
  if (status != 0) return status;
  if (width > max_sprite_side || height > max_sprite_side) {
    return fail(too_large_message, exit_failure);
  }
  make_sprite_path(path);
  fill_sprite_buffer();
  switch (
      write_output_file(path, sprite_buffer, sprite_file_size(width, height))) {
    case output_written: return exit_success;
    case output_not_opened:
      return fail(
          "Output file cannot be written. Check permissions in the folder.",
          exit_failure);
    case output_incomplete: break;
  }
  return fail("Output file could not be written completely.", exit_failure);
}
