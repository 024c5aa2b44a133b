// JPEG through libjpeg-turbo: baseline and progressive, grey, RGB, CMYK
// and YCCK, each row handed on as it is decoded, with its EXIF
// orientation for whoever turns it.

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "input/lines.h"
#include "input/picture_decoders.h"
#include "input/side_limit.h"
#include "system/big_array.h"
#include "system/exit_status.h"

namespace {

// More scans than any encoder writes: libjpeg-turbo's own fuzzing stops at
// this many. Each scan is a pass over every block, and a malformed file
// can hold thousands of scans of a few bytes each.
constexpr int max_jpeg_scans = 500;

// libjpeg reports through these; an error ends in the longjmp to the one
// setjmp of the stage that is running, which holds only plain data.
struct JpegReading {
  jpeg_error_mgr errors;  // first: the handlers find the rest from it
  jpeg_decompress_struct info;
  jpeg_progress_mgr progress;
  std::jmp_buf failed;
  bool lost_data = false;  // a warning that pixels were made up
  bool cut = false;        // the file ended early
  bool too_many_scans = false;
  bool no_memory = false;  // past the memory it was allowed
  char message[JMSG_LENGTH_MAX] = "";
};

JpegReading* reading_of(j_common_ptr info) {
  return reinterpret_cast<JpegReading*>(info->err);
}

void jpeg_failed(j_common_ptr info) {
  JpegReading* reading = reading_of(info);
  const int code = info->err->msg_code;
  // Without a backing store libjpeg asks for one when its limit is reached.
  reading->no_memory =
      code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE;
  info->err->format_message(info, reading->message);
  std::longjmp(reading->failed, 1);
}

// libjpeg goes on after a file that ends early, data it cannot decode or a
// progression that contradicts itself, with grey or repeated blocks in
// their place: those are damage. Its other warnings (stray bytes between
// segments, say) leave the pixels whole.
void jpeg_warned(j_common_ptr info, int level) {
  if (level >= 0) return;
  JpegReading* reading = reading_of(info);
  const int code = info->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER ||
      code == JWRN_HUFF_BAD_CODE || code == JWRN_MUST_RESYNC ||
      code == JWRN_NOT_SEQUENTIAL || code == JWRN_BOGUS_PROGRESSION) {
    if (!reading->lost_data) {
      reading->lost_data = true;
      reading->cut = code == JWRN_JPEG_EOF;
      info->err->format_message(info, reading->message);
    }
  }
}

// Called as the scans are read: a file past the scan limit, or one that
// has shown its damage already, is read no further.
void jpeg_progressed(j_common_ptr info) {
  JpegReading* reading = reading_of(info);
  j_decompress_ptr decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > max_jpeg_scans) {
    reading->too_many_scans = true;
    std::longjmp(reading->failed, 1);
  }
  if (reading->lost_data) std::longjmp(reading->failed, 1);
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
  PictureLayout layout;
  bool cmyk = false;
  // A progressive file too short for its first scan: Huffman codes are a
  // bit at least, and the first scan of a component codes each of its
  // blocks. Its coefficients would be taken, and every scan read, for an
  // image that is not there.
  bool too_short = false;
  // What libjpeg will take to decode it: a progressive file's coefficients
  // for the whole picture, and a band of rows.
  uint64_t decoder_bytes = 0;
};

bool read_jpeg_header(JpegReading* reading, std::FILE* in, uint64_t file_size,
                      JpegHeader* header) {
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
  jpeg_calc_output_dimensions(info);
  header->layout.width = static_cast<int>(info->output_width);
  header->layout.height = static_cast<int>(info->output_height);
  header->layout.orientation = orientation_of(info);
  // A whole picture of coefficients (64 of two bytes a block) where the
  // scans come one after another, and in any case rows of every component
  // a band of blocks high, with room for libjpeg's smaller tables.
  uint64_t bytes = uint64_t{1} << 20;
  uint64_t most_blocks = 0;
  for (int c = 0; c < info->num_components; ++c) {
    const jpeg_component_info& component = info->comp_info[c];
    const uint64_t across = component.width_in_blocks + component.h_samp_factor;
    const uint64_t down = component.height_in_blocks + component.v_samp_factor;
    if (jpeg_has_multiple_scans(info)) bytes += across * down * 128;
    bytes += across * 8 * info->max_v_samp_factor * 8 * 3;
    most_blocks =
        std::max(most_blocks, static_cast<uint64_t>(component.width_in_blocks) *
                                  component.height_in_blocks);
  }
  header->too_short = info->progressive_mode && !info->arith_code &&
                      file_size < UINT64_MAX / 8 && file_size * 8 < most_blocks;
  bytes += static_cast<uint64_t>(info->output_width) * 4 * 2;
  header->decoder_bytes = bytes;
  return true;
}

bool start_jpeg(JpegReading* reading) {
  if (setjmp(reading->failed)) return false;
  jpeg_start_decompress(&reading->info);
  return !reading->lost_data;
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

void grey_to_rgb(const unsigned char* grey, unsigned char* rgb, int width) {
  for (int x = 0; x < width; ++x, rgb += 3) rgb[0] = rgb[1] = rgb[2] = grey[x];
}

bool read_jpeg_rows(JpegReading* reading, const JpegHeader& header,
                    PictureSink* sink, unsigned char* row, unsigned char* rgb) {
  if (setjmp(reading->failed)) return false;
  j_decompress_ptr info = &reading->info;
  const int channels = info->output_components;
  StoredRow stored;
  stored.samples = channels == 3 ? row : rgb;
  stored.count = header.layout.width;
  while (info->output_scanline < info->output_height) {
    JSAMPROW rows_out[1] = {row};
    jpeg_read_scanlines(info, rows_out, 1);
    if (reading->lost_data) return false;
    if (header.cmyk) {
      cmyk_to_rgb(row, rgb, header.layout.width);
    } else if (channels == 1) {
      grey_to_rgb(row, rgb, header.layout.width);
    }
    sink->put_rows(stored, 1);
  }
  jpeg_finish_decompress(info);
  return !reading->lost_data;
}

}  // namespace

int decode_jpeg(std::FILE* in, const std::string& name,
                const PictureRequest& request, PictureSink* sink,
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
  reading.progress.progress_monitor = jpeg_progressed;
  reading.info.progress = &reading.progress;
  std::rewind(in);

  const auto refused = [&]() {
    if (reading.no_memory) {
      return hand_back(line_no_memory_to_convert, exit_image_failure, err);
    }
    const std::string what = reading.too_many_scans
                                 ? fill_line(damage_jpeg_scans, max_jpeg_scans)
                             : reading.cut ? std::string(damage_picture_cut)
                                           : std::string(reading.message);
    return hand_back(damaged_line(name, kind_jpeg, what), exit_image_failure,
                     err);
  };
  JpegHeader header;
  if (!read_jpeg_header(&reading, in, request.file_size, &header)) {
    return refused();
  }
  const PictureLayout& layout = header.layout;
  if (layout.width > max_picture_side || layout.height > max_picture_side) {
    return hand_back(line_picture_too_large, exit_failure, err);
  }
  if (header.too_short) {
    return hand_back(damaged_line(name, kind_jpeg, damage_picture_cut),
                     exit_image_failure, err);
  }
  // Asked before libjpeg takes it: a progressive file's coefficients are
  // allocated, and every scan read, when decoding starts. libjpeg is held
  // to it as well.
  if (!memory_available(header.decoder_bytes)) {
    return hand_back(line_no_memory_to_convert, exit_image_failure, err);
  }
  reading.info.mem->max_memory_to_use = static_cast<long>(
      header.decoder_bytes < LONG_MAX ? header.decoder_bytes : LONG_MAX);
  const int status = sink->begin(layout, err);
  if (status != exit_success) return status;
  if (!start_jpeg(&reading)) return refused();
  std::vector<unsigned char> row(static_cast<size_t>(layout.width) *
                                 reading.info.output_components);
  std::vector<unsigned char> rgb(
      reading.info.output_components == 3 ? 0 : layout.width * size_t{3});
  if (!read_jpeg_rows(&reading, header, sink, row.data(), rgb.data())) {
    return refused();
  }
  return exit_success;
}
