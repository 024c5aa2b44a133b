#include "input/image_input.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "input/bitmap_reader.h"
#include "input/converter.h"
#include "input/gzip_input.h"
#include "input/input_check.h"
#include "input/library_reader.h"
#include "input/lines.h"
#include "input/picture_decoders.h"
#include "input/pnm_reader.h"
#include "system/big_array.h"
#include "system/exit_status.h"
#include "system/input_file.h"
#include "system/work_folder.h"

namespace {

// The library writes temporary files for its outside converters, and a
// gzipped image is decompressed into the folder.
bool have_work_folder() { return !work_folder().empty() || make_work_folder(); }

// The work folder goes when the reading ends, however it ends.
struct WorkFolderRemover {
  ~WorkFolderRemover() { remove_work_folder(); }
};

// Has decode(red, green, blue, alpha) fill three planes of width x height,
// and a fourth for the opacity where there is one to keep, in one array of
// the tool's own. Returns 0 with *image filled, or the status of a decoder
// that found the file damaged.
template <typename Decode>
int decode_planes(int width, int height, bool opacity, Decode decode,
                  ImagePlanes* image) {
  const size_t plane = static_cast<size_t>(width) * height;
  std::shared_ptr<unsigned char> planes(
      new_big_array((opacity ? 4 : 3) * plane), delete_big_array);
  unsigned char* const red = planes.get();
  unsigned char* const alpha = opacity ? red + 3 * plane : nullptr;
  const int status = decode(red, red + plane, red + 2 * plane, alpha);
  if (status != exit_success) return status;
  image->width = width;
  image->height = height;
  image->red = red;
  image->green = red + plane;
  image->blue = red + 2 * plane;
  image->alpha = alpha;
  image->pixels = planes;
  return exit_success;
}

// A gzipped file is decompressed into the work folder, and an image only a
// converter reads is converted there; either way the result is checked
// again as a file of the user's name, until a reader takes it. *source is
// the file to read.
int unwrap(const char* path, const ReadingRules& rules, InputFormat* input,
           std::string* source, std::string* err) {
  if (input->reader != input_to_decompress &&
      input->reader != input_to_convert) {
    return exit_success;
  }
  if (!have_work_folder()) {
    return hand_back(line_no_work_folder, exit_image_failure, err);
  }
  const bool converted = input->reader == input_to_convert;
  std::string inner;
  int status = converted ? convert_with_imagemagick(source->c_str(), path,
                                                    input->converter_kind,
                                                    rules.alpha, &inner, err)
                         : decompress_gzip(path, &inner, err);
  if (status != 0) return status;
  *source = inner;
  status =
      check_input(source->c_str(), path, input_unwrapped, rules, input, err);
  if (status != 0) return status;
  // What the converter was asked for: a PAM where the opacity is kept.
  const int written = rules.alpha == alpha_kept ? 7 : 6;
  if (converted &&
      (input->reader != input_for_pnm_reader || input->pnm.type != written)) {
    return hand_back(fill_line(line_converter_wrote_nothing, path),
                     exit_image_failure, err);
  }
  // A gzipped image may need the converter too.
  return unwrap(path, rules, input, source, err);
}

// The file checked and unwrapped: *input says who reads *source, and lines
// name it as *name (the path, or standard input's name).
int open_image(const char* path, const ReadingRules& rules, InputFormat* input,
               std::string* source, std::string* name, std::string* err) {
  *name = path;
  const StreamKind stream = rules.streams ? stream_kind(path) : not_a_stream;
  if (stream == stream_terminal) {
    return hand_back(line_stream_terminal, exit_failure, err);
  }
  if (stream == not_a_stream) {
    const int status = check_input(path, path, input_given, rules, input, err);
    if (status != 0) return status;
    *source = path;
    return unwrap(path, rules, input, source, err);
  }
  // A stream is taken whole, gzip undone on the way, then read as a file
  // that came out of it.
  if (stream == stream_standard_input) *name = name_standard_input;
  if (!have_work_folder()) {
    return hand_back(line_no_work_folder, exit_image_failure, err);
  }
  int status = take_stream(path, *name, source, err);
  if (status != 0) return status;
  status = check_input(source->c_str(), name->c_str(), input_unwrapped, rules,
                       input, err);
  if (status != 0) return status;
  return unwrap(name->c_str(), rules, input, source, err);
}

// The image whole, by the reader *input names.
int decode_whole(const char* path, const std::string& source,
                 const ReadingRules& rules, InputFormat* input,
                 ImagePlanes* image, std::string* err) {
  const bool keep = rules.alpha == alpha_kept;
  switch (input->reader) {
    case input_for_bitmap_reader:
      return decode_planes(
          input->bitmap.width, input->bitmap.height,
          keep && input->bitmap.alpha_mask != 0,
          [&](unsigned char* r, unsigned char* g, unsigned char* b,
              unsigned char* a) {
            return decode_bitmap(input->file.get(), input->bitmap, path, r, g,
                                 b, a, err);
          },
          image);
    case input_for_pnm_reader:
      return decode_planes(
          input->pnm.width, input->pnm.height, keep && input->pnm.has_alpha,
          [&](unsigned char* r, unsigned char* g, unsigned char* b,
              unsigned char* a) {
            return decode_pnm(input->file.get(), input->pnm, path, r, g, b, a,
                              err);
          },
          image);
    case input_for_decoder:  // read_picture's alone
    case input_for_library:
    case input_to_decompress:  // unwrapped before
    case input_to_convert: break;
  }
  if (!have_work_folder()) {
    return hand_back(line_no_work_folder, exit_image_failure, err);
  }
  std::string words;
  switch (read_with_library(source.c_str(), input->bitmap.is_bitmap, image,
                            &words)) {
    case library_read: return exit_success;
    case library_failed_and_said: return exit_image_failure;
    case library_failed_silently:
      return hand_back(fill_line(line_library_failed, words),
                       exit_image_failure, err);
    case library_read_too_large: break;
  }
  return hand_back(line_too_large, exit_failure, err);
}

}  // namespace

namespace {

PictureLayout layout_of(int width, int height, bool opacity) {
  PictureLayout layout;
  layout.width = width;
  layout.height = height;
  layout.channels = opacity ? 4 : 3;
  return layout;
}

// The rows of an image whose layout sink has taken.
void put_rows_of(const ImagePlanes& image, PictureSink* sink) {
  const PictureLayout layout =
      layout_of(image.width, image.height, image.alpha != nullptr);
  const size_t width = image.width;
  std::vector<unsigned char> row(width * layout.channels);
  StoredRow stored;
  stored.samples = row.data();
  stored.count = image.width;
  for (int y = 0; y < image.height; ++y) {
    const size_t first = static_cast<size_t>(y) * width;
    unsigned char* out = row.data();
    for (size_t x = 0; x < width; ++x) {
      const size_t i = (first + x) * image.step;
      *out++ = image.red[i];
      *out++ = image.green[i];
      *out++ = image.blue[i];
      if (image.alpha != nullptr) *out++ = image.alpha[i];
    }
    sink->put_rows(stored, 1);
  }
}

// A whole image's rows into sink as read_picture hands them on (8-bit, its
// opacity where it has one).
int put_picture_rows(const ImagePlanes& image, PictureSink* sink,
                     std::string* err) {
  const int status = sink->begin(
      layout_of(image.width, image.height, image.alpha != nullptr), err);
  if (status != exit_success) return status;
  put_rows_of(image, sink);
  return exit_success;
}

}  // namespace

int read_image(const char* path, uint64_t bytes_per_pixel,
               const ReadingRules& rules, ImagePlanes* image,
               std::string* err) {
  WorkFolderRemover remover;
  *image = ImagePlanes();
  InputFormat input;
  std::string source;
  std::string name;
  const int status = open_image(path, rules, &input, &source, &name, err);
  if (status != 0) return status;
  if (!memory_available(bytes_per_pixel * input.pixels)) {
    return hand_back(line_no_memory_to_convert, exit_image_failure, err);
  }
  return decode_whole(name.c_str(), source, rules, &input, image, err);
}

int read_picture(const char* path, PictureSink* sink, std::string* err) {
  WorkFolderRemover remover;
  const ReadingRules& rules = reading_as_shown;
  InputFormat input;
  std::string source;
  std::string shown_name;
  int status = open_image(path, rules, &input, &source, &shown_name, err);
  if (status != 0) return status;
  if (input.reader == input_for_decoder) {
    PictureRequest request;
    request.alpha = rules.alpha;
    request.file_size = input.size;
    std::FILE* in = input.file.get();
    const std::string& name = shown_name;
    switch (input.decoder_kind) {
      case content_png: return decode_png(in, name, request, sink, err);
      case content_jpeg: return decode_jpeg(in, name, request, sink, err);
      default: return decode_gif(in, name, request, sink, err);
    }
  }
  // A bitmap or netpbm file (a TIFF comes as one from ImageMagick), whose
  // headers gave its size: the sink says whether it goes on before the
  // planes and their opacity are asked for, then takes them row by row.
  const bool bitmap = input.reader == input_for_bitmap_reader;
  if (!bitmap && input.reader != input_for_pnm_reader) {
    // Not under these rules; the image's size is known once it is read.
    ImagePlanes image;
    status =
        decode_whole(shown_name.c_str(), source, rules, &input, &image, err);
    return status != 0 ? status : put_picture_rows(image, sink, err);
  }
  const PictureLayout layout =
      bitmap
          ? layout_of(input.bitmap.width, input.bitmap.height,
                      input.bitmap.alpha_mask != 0)
          : layout_of(input.pnm.width, input.pnm.height, input.pnm.has_alpha);
  status = sink->begin(layout, err);
  if (status != 0) return status;
  if (!memory_available(4 * input.pixels)) {
    return hand_back(line_no_memory_to_convert, exit_image_failure, err);
  }
  ImagePlanes image;
  status = decode_whole(shown_name.c_str(), source, rules, &input, &image, err);
  if (status != 0) return status;
  put_rows_of(image, sink);
  return exit_success;
}

int read_frames(const char* path, FrameSinks* sinks, std::string* err) {
  WorkFolderRemover remover;
  InputFormat input;
  std::string source;
  std::string shown_name;
  const int status =
      open_image(path, reading_as_shown, &input, &source, &shown_name, err);
  if (status != 0) return status;
  if (input.reader != input_for_decoder || input.decoder_kind != content_gif) {
    return hand_back(fill_line(line_frames_not_gif, shown_name),
                     exit_image_failure, err);
  }
  return decode_gif_frames(input.file.get(), shown_name, sinks, err);
}
