// PNG through libpng, every bit depth and colour type: a palette, low-bit
// grey and tRNS are expanded and 16-bit samples kept, each row handed on
// as it is decoded; an interlaced file is gathered pass by pass first.

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "input/lines.h"
#include "input/picture_decoders.h"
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
  // libpng's warning about a chunk that changes the pixels, which it then
  // dropped or could not apply: the picture as drawn would be wrong.
  char lost_chunk[200] = "";
};

void png_failed(png_structp png, png_const_charp message) {
  PngReading* reading = static_cast<PngReading*>(png_get_error_ptr(png));
  std::snprintf(reading->message, sizeof reading->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are about chunks the picture does not need (a damaged text
// chunk, say), but for the transparency: a tRNS chunk with a wrong CRC,
// the wrong length or out of place is dropped, and the pixels it makes
// clear would show opaque. With an alpha channel a tRNS chunk means
// nothing, and libpng says so.
void png_warned(png_structp png, png_const_charp message) {
  PngReading* reading = static_cast<PngReading*>(png_get_error_ptr(png));
  if (std::strncmp(message, "tRNS: ", 6) == 0 &&
      std::strcmp(message, "tRNS: invalid with alpha channel") != 0 &&
      reading->lost_chunk[0] == '\0') {
    std::snprintf(reading->lost_chunk, sizeof reading->lost_chunk, "%s",
                  message);
  }
}

void png_read_bytes(png_structp png, png_bytep data, size_t length) {
  PngReading* reading = static_cast<PngReading*>(png_get_io_ptr(png));
  if (std::fread(data, 1, length, reading->in) != length) {
    reading->cut = true;
    png_error(png, "");
  }
}

bool little_endian() {
  const uint16_t one = 1;
  unsigned char first;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

struct PngHeader {
  PictureLayout layout;
  int passes = 1;
  size_t row_bytes = 0;
};

// The header, and the transforms that bring every kind to RGB(A) at 8 or
// 16 bits, 16-bit samples in the machine's byte order.
bool read_png_header(PngReading* reading, Alpha alpha, PngHeader* header) {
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
  if (alpha == alpha_dropped) png_set_strip_alpha(png);
  if (png_get_bit_depth(png, info) == 16 && little_endian()) png_set_swap(png);
  header->passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  header->layout.width = static_cast<int>(png_get_image_width(png, info));
  header->layout.height = static_cast<int>(png_get_image_height(png, info));
  header->layout.channels = png_get_channels(png, info);
  header->layout.depth = png_get_bit_depth(png, info) == 16 ? 16 : 8;
  header->row_bytes = png_get_rowbytes(png, info);
  return true;
}

// Each row handed on as libpng decodes it, and the chunks after them.
bool read_png_rows(PngReading* reading, const PngHeader& header,
                   PictureSink* sink, unsigned char* row) {
  if (setjmp(png_jmpbuf(reading->png))) return false;
  StoredRow stored;
  stored.samples = row;
  stored.count = header.layout.width;
  for (int y = 0; y < header.layout.height; ++y) {
    png_read_row(reading->png, row, nullptr);
    sink->put_rows(stored, 1);
  }
  png_read_end(reading->png, nullptr);
  return true;
}

// An interlaced picture's rows, pass by pass into rows (a later pass fills
// in the pixels between the earlier ones), and the chunks after them.
bool read_png_passes(PngReading* reading, const PngHeader& header,
                     unsigned char* rows) {
  if (setjmp(png_jmpbuf(reading->png))) return false;
  for (int pass = 0; pass < header.passes; ++pass) {
    for (int y = 0; y < header.layout.height; ++y) {
      png_read_row(reading->png, rows + y * header.row_bytes, nullptr);
    }
  }
  png_read_end(reading->png, nullptr);
  return true;
}

}  // namespace

int decode_png(std::FILE* in, const std::string& name,
               const PictureRequest& request, PictureSink* sink,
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
        reading.lost_chunk[0] != '\0'
            ? fill_line(damage_png_chunk, reading.lost_chunk)
        : reading.cut ? std::string(damage_picture_cut)
                      : std::string(reading.message);
    return hand_back(damaged_line(name, kind_png, what), exit_image_failure,
                     err);
  };
  PngHeader header;
  if (!read_png_header(&reading, request.alpha, &header)) return damaged();
  if (reading.lost_chunk[0] != '\0') return damaged();
  const PictureLayout& layout = header.layout;
  if (layout.width > max_picture_side || layout.height > max_picture_side) {
    return hand_back(line_picture_too_large, exit_failure, err);
  }
  // libpng's own rows: the one being decoded and the one before it.
  if (!memory_available(3 * static_cast<uint64_t>(header.row_bytes))) {
    return hand_back(line_no_memory_to_convert, exit_image_failure, err);
  }
  const int status = sink->begin(layout, err);
  if (status != exit_success) return status;
  if (header.passes == 1) {
    std::vector<unsigned char> row(header.row_bytes);
    if (!read_png_rows(&reading, header, sink, row.data())) return damaged();
  } else {
    // Row 1 comes only in the last pass: the picture is held whole.
    const uint64_t bytes =
        static_cast<uint64_t>(header.row_bytes) * layout.height;
    if (bytes > SIZE_MAX || !memory_available(bytes)) {
      return hand_back(line_no_memory_to_convert, exit_image_failure, err);
    }
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> rows(
        new_big_array(static_cast<size_t>(bytes)), delete_big_array);
    if (!read_png_passes(&reading, header, rows.get())) return damaged();
    StoredRow stored;
    stored.count = layout.width;
    for (int y = 0; y < layout.height; ++y) {
      stored.samples = rows.get() + y * header.row_bytes;
      sink->put_rows(stored, 1);
    }
  }
  if (reading.lost_chunk[0] != '\0') return damaged();
  return exit_success;
}
