#include "input/image_input.h"

#include <cstddef>
#include <memory>
#include <string>

#include "input/bitmap_reader.h"
#include "input/converter.h"
#include "input/gzip_input.h"
#include "input/input_check.h"
#include "input/library_reader.h"
#include "input/pnm_reader.h"
#include "system/big_array.h"
#include "system/exit_status.h"
#include "system/work_folder.h"

namespace {

// The library writes temporary files for its outside converters, and a
// gzipped image is decompressed into the folder.
bool have_work_folder() { return !work_folder().empty() || make_work_folder(); }
constexpr char no_work_folder[] =
    "No temporary folder can be made: check the system's temporary folder "
    "(TMPDIR, TEMP).";

// The work folder goes when the reading ends, however it ends.
struct WorkFolderRemover {
  ~WorkFolderRemover() { remove_work_folder(); }
};

// Has decode(red, green, blue, &damage) fill three planes of width x height
// in one array of the tool's own. Returns 0 with *image filled, or sets
// *err to the line for a file found damaged ("<name> is a damaged <what>:
// <damage>.") and returns 2.
template <typename Decode>
int decode_planes(int width, int height, const char* name, const char* what,
                  Decode decode, ImagePlanes* image, std::string* err) {
  const size_t plane = static_cast<size_t>(width) * height;
  std::shared_ptr<unsigned char> planes(new_big_array(3 * plane),
                                        delete_big_array);
  unsigned char* const red = planes.get();
  std::string damage;
  if (!decode(red, red + plane, red + 2 * plane, &damage)) {
    *err = std::string(name) + " is a damaged " + what + ": " + damage + ".";
    return exit_image_failure;
  }
  image->width = width;
  image->height = height;
  image->red = red;
  image->green = red + plane;
  image->blue = red + 2 * plane;
  image->pixels = planes;
  return exit_success;
}

// A gzipped file is decompressed into the work folder, and an image only a
// converter reads is converted there; either way the result is checked
// again as a file of the user's name, until a reader takes it. *source is
// the file to read.
int unwrap(const char* path, InputFormat* input, std::string* source,
           std::string* err) {
  if (input->reader != input_to_decompress &&
      input->reader != input_to_convert) {
    return exit_success;
  }
  if (!have_work_folder()) {
    *err = no_work_folder;
    return exit_image_failure;
  }
  const bool converted = input->reader == input_to_convert;
  std::string inner;
  int status =
      converted ? convert_with_imagemagick(source->c_str(), path,
                                           input->converter_kind, &inner, err)
                : decompress_gzip(path, &inner, err);
  if (status != 0) return status;
  *source = inner;
  status = check_input(source->c_str(), path, input, err);
  if (status != 0) return status;
  if (converted &&
      (input->reader != input_for_pnm_reader || input->pnm.type != 6)) {
    *err = std::string(path) +
           " cannot be read: ImageMagick wrote no "
           "picture.";
    return exit_image_failure;
  }
  // A gzipped image may need the converter too.
  return unwrap(path, input, source, err);
}

}  // namespace

int read_image(const char* path, uint64_t bytes_per_pixel, ImagePlanes* image,
               std::string* err) {
  WorkFolderRemover remover;
  *image = ImagePlanes();
  InputFormat input;
  int status = check_input(path, path, &input, err);
  if (status != 0) return status;
  std::string source = path;
  status = unwrap(path, &input, &source, err);
  if (status != 0) return status;
  if (!memory_available(bytes_per_pixel * input.pixels)) {
    *err = "Not enough memory to convert the image.";
    return exit_image_failure;
  }
  switch (input.reader) {
    case input_for_bitmap_reader:
      return decode_planes(
          input.bitmap.width, input.bitmap.height, path, "bitmap",
          [&](unsigned char* r, unsigned char* g, unsigned char* b,
              std::string* damage) {
            return decode_bitmap(input.file.get(), input.bitmap, r, g, b,
                                 damage);
          },
          image, err);
    case input_for_pnm_reader:
      return decode_planes(
          input.pnm.width, input.pnm.height, path, "image",
          [&](unsigned char* r, unsigned char* g, unsigned char* b,
              std::string* damage) {
            return decode_pnm(input.file.get(), input.pnm, r, g, b, damage);
          },
          image, err);
    case input_for_library:
    case input_to_decompress:  // unwrapped above
    case input_to_convert: break;
  }
  if (!have_work_folder()) {
    *err = no_work_folder;
    return exit_image_failure;
  }
  return read_with_library(source.c_str(), image, err);
}
