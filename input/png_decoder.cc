// PNG through libpng, every bit depth and colour type: a palette, low-bit
// grey and tRNS are expanded, 16-bit samples kept for the resize, and an
// interlaced file gathered pass by pass in the planes.

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "input/lines.h"
#include "input/picture_decoders.h"
#include "input/picture_rows.h"
#include "input/side_limit.h"
#include "system/big_array.h"
#include "system/exit_status.h"

namespace {

// libpng reports through these; an error ends in the longjmp to the one
// setjmp of the stage that is running, which holds only plain data.
struct PngReading {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::FILE* in = nullptr;
  bool cut = false;  // the file ended early
  char message[200] = "";
};

void png_failed(png_structp png, png_const_charp message) {
  PngReading* reading = static_cast<PngReading*>(png_get_error_ptr(png));
  std::snprintf(reading->message, sizeof reading->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are about chunks the picture does not need.
void png_warned(png_structp, png_const_charp) {}

void png_read_bytes(png_structp png, png_bytep data, size_t length) {
  PngReading* reading = static_cast<PngReading*>(png_get_io_ptr(png));
  if (std::fread(data, 1, length, reading->in) != length) {
    reading->cut = true;
    png_error(png, "");
  }
}

struct PngHeader {
  int width = 0;
  int height = 0;
  int channels = 0;  // after the transforms: 3 or 4
  int passes = 1;
  int depth = 8;  // 16 for 16-bit samples, two bytes each, high first
  bool opacity = false;
};

// The header, and the transforms that bring every kind to 8-bit RGB(A).
bool read_png_header(PngReading* reading, PngHeader* header) {
  if (setjmp(png_jmpbuf(reading->png))) return false;
  png_structp png = reading->png;
  png_infop info = reading->info;
  // A PNG's sides go to 2^31 - 1: libpng is to take them all, and the
  // tool to say which it cannot hold.
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_read_info(png, info);
  const png_byte type = png_get_color_type(png, info);
  png_set_expand(png);
  if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  header->passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  header->width = static_cast<int>(png_get_image_width(png, info));
  header->height = static_cast<int>(png_get_image_height(png, info));
  header->channels = png_get_channels(png, info);
  header->depth = png_get_bit_depth(png, info) == 16 ? 16 : 8;
  header->opacity = header->channels == 4;
  return true;
}

// The rows into *rows, pass by pass, and the chunks after them.
bool read_png_rows(PngReading* reading, const PngHeader& header,
                   PictureRows* rows, unsigned char* row) {
  if (setjmp(png_jmpbuf(reading->png))) return false;
  for (int pass = 0; pass < header.passes; ++pass) {
    for (int y = 0; y < header.height; ++y) {
      // A later pass fills in the pixels between the earlier ones.
      if (pass > 0) rows->get_row(y, row, header.channels);
      png_read_row(reading->png, row, nullptr);
      rows->put_row(y, row, header.channels);
    }
  }
  png_read_end(reading->png, nullptr);
  return true;
}

}  // namespace

int decode_png(std::FILE* in, const std::string& name,
               const PictureRequest& request, ImagePlanes* image,
               std::string* err) {
  PngReading reading;
  reading.in = in;
  reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading,
                                       png_failed, png_warned);
  if (reading.png != nullptr)
    reading.info = png_create_info_struct(reading.png);
  struct Destroyer {
    PngReading* reading;
    ~Destroyer() {
      png_destroy_read_struct(&reading->png, &reading->info, nullptr);
    }
  } destroyer{&reading};
  if (reading.info == nullptr) {
    return hand_back(line_no_memory_to_convert, exit_image_failure, err);
  }
  png_set_read_fn(reading.png, &reading, png_read_bytes);
  std::rewind(in);

  const auto damaged = [&]() {
    const std::string what =
        reading.cut ? std::string(damage_picture_cut) : reading.message;
    return hand_back(damaged_line(name, kind_png, what), exit_image_failure,
                     err);
  };
  PngHeader header;
  if (!read_png_header(&reading, &header)) return damaged();
  if (header.width > max_picture_side || header.height > max_picture_side) {
    return hand_back(line_picture_too_large, exit_failure, err);
  }
  const uint64_t pixels = static_cast<uint64_t>(header.width) * header.height;
  // 16-bit samples take a byte more each than the caller counted.
  const uint64_t wide = header.depth == 16 ? header.channels : 0;
  if (!memory_available((request.bytes_per_pixel + wide) * pixels)) {
    return hand_back(line_no_memory_to_convert, exit_image_failure, err);
  }
  PictureRows rows(header.width, header.height, 1,
                   header.opacity && request.alpha == alpha_kept, header.depth);
  std::vector<unsigned char> row(static_cast<size_t>(header.width) *
                                 header.channels * (header.depth / 8));
  if (!read_png_rows(&reading, header, &rows, row.data())) return damaged();
  *image = rows.planes();
  return exit_success;
}
