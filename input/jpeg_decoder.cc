// JPEG through libjpeg-turbo: baseline and progressive, grey, RGB, CMYK
// and YCCK, turned by its EXIF orientation.

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "input/lines.h"
#include "input/picture_decoders.h"
#include "input/picture_rows.h"
#include "system/big_array.h"
#include "system/exit_status.h"

namespace {

// libjpeg reports through these; an error ends in the longjmp to the one
// setjmp of the stage that is running, which holds only plain data.
struct JpegReading {
  jpeg_error_mgr errors;  // first: the handlers find the rest from it
  jpeg_decompress_struct info;
  std::jmp_buf failed;
  bool lost_data = false;  // a warning that pixels were made up
  bool cut = false;        // the file ended early
  char message[JMSG_LENGTH_MAX] = "";
};

JpegReading* reading_of(j_common_ptr info) {
  return reinterpret_cast<JpegReading*>(info->err);
}

void jpeg_failed(j_common_ptr info) {
  JpegReading* reading = reading_of(info);
  info->err->format_message(info, reading->message);
  std::longjmp(reading->failed, 1);
}

// libjpeg goes on after a file that ends early or data it cannot decode,
// with grey or repeated blocks in their place: those are damage. Its other
// warnings (stray bytes between segments, say) leave the pixels whole.
void jpeg_warned(j_common_ptr info, int level) {
  if (level >= 0) return;
  JpegReading* reading = reading_of(info);
  const int code = info->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER ||
      code == JWRN_HUFF_BAD_CODE || code == JWRN_MUST_RESYNC ||
      code == JWRN_NOT_SEQUENTIAL) {
    if (!reading->lost_data) {
      reading->lost_data = true;
      reading->cut = code == JWRN_JPEG_EOF;
      info->err->format_message(info, reading->message);
    }
  }
}

int orientation_of(j_decompress_ptr info) {
  for (jpeg_saved_marker_ptr marker = info->marker_list; marker != nullptr;
       marker = marker->next) {
    if (marker->marker == JPEG_APP0 + 1 && marker->data_length >= 6 &&
        std::memcmp(marker->data, "Exif\0\0", 6) == 0) {
      return exif_orientation(marker->data, marker->data_length);
    }
  }
  return 1;
}

struct JpegHeader {
  int width = 0;
  int height = 0;
  int orientation = 1;
  bool cmyk = false;
};

bool read_jpeg_header(JpegReading* reading, std::FILE* in, JpegHeader* header) {
  if (setjmp(reading->failed)) return false;
  j_decompress_ptr info = &reading->info;
  jpeg_stdio_src(info, in);
  jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(info, TRUE);
  header->cmyk =
      info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  // libjpeg brings YCCK to CMYK itself.
  info->out_color_space = header->cmyk ? JCS_CMYK
                          : info->jpeg_color_space == JCS_GRAYSCALE
                              ? JCS_GRAYSCALE
                              : JCS_RGB;
  jpeg_start_decompress(info);
  header->width = static_cast<int>(info->output_width);
  header->height = static_cast<int>(info->output_height);
  header->orientation = orientation_of(info);
  return true;
}

// CMYK as ImageMagick takes a JPEG's, stored inverted as Adobe's programs
// write it (each sample 255 less the ink), to RGB without a profile: red is
// what cyan and black leave, and so on.
void cmyk_to_rgb(const unsigned char* cmyk, unsigned char* rgb, int width) {
  for (int x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    const unsigned black = cmyk[3];
    for (int c = 0; c < 3; ++c) {
      rgb[c] = static_cast<unsigned char>((cmyk[c] * black + 127) / 255);
    }
  }
}

bool read_jpeg_rows(JpegReading* reading, const JpegHeader& header,
                    PictureRows* rows, unsigned char* row, unsigned char* rgb) {
  if (setjmp(reading->failed)) return false;
  j_decompress_ptr info = &reading->info;
  const int channels = info->output_components;
  while (info->output_scanline < info->output_height) {
    const int y = static_cast<int>(info->output_scanline);
    JSAMPROW rows_out[1] = {row};
    jpeg_read_scanlines(info, rows_out, 1);
    if (reading->lost_data) return false;
    if (header.cmyk) {
      cmyk_to_rgb(row, rgb, header.width);
      rows->put_row(y, rgb, 3);
    } else {
      rows->put_row(y, row, channels);
    }
  }
  jpeg_finish_decompress(info);
  return !reading->lost_data;
}

}  // namespace

int decode_jpeg(std::FILE* in, const std::string& name,
                const PictureRequest& request, ImagePlanes* image,
                std::string* err) {
  JpegReading reading;
  reading.info.err = jpeg_std_error(&reading.errors);
  reading.errors.error_exit = jpeg_failed;
  reading.errors.emit_message = jpeg_warned;
  jpeg_create_decompress(&reading.info);
  struct Destroyer {
    j_decompress_ptr info;
    ~Destroyer() { jpeg_destroy_decompress(info); }
  } destroyer{&reading.info};
  std::rewind(in);

  const auto damaged = [&]() {
    const std::string what =
        reading.cut ? std::string(damage_picture_cut) : reading.message;
    return hand_back(damaged_line(name, kind_jpeg, what), exit_image_failure,
                     err);
  };
  JpegHeader header;
  if (!read_jpeg_header(&reading, in, &header)) return damaged();
  const uint64_t pixels = static_cast<uint64_t>(header.width) * header.height;
  if (!memory_available(request.bytes_per_pixel * pixels)) {
    return hand_back(line_no_memory_to_convert, exit_image_failure, err);
  }
  PictureRows rows(header.width, header.height, header.orientation, false);
  std::vector<unsigned char> row(static_cast<size_t>(header.width) *
                                 reading.info.output_components);
  std::vector<unsigned char> rgb(header.cmyk ? header.width * size_t{3} : 0);
  if (!read_jpeg_rows(&reading, header, &rows, row.data(), rgb.data())) {
    return damaged();
  }
  *image = rows.planes();
  return exit_success;
}
