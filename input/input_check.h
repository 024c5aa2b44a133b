#ifndef QUORVEL_INPUT_INPUT_CHECK_H_
#define QUORVEL_INPUT_INPUT_CHECK_H_

#include <cstdint>
#include <string>

#include "input/bitmap_format.h"
#include "input/image_planes.h"
#include "input/pnm_format.h"
#include "input/reader_guard.h"
#include "system/input_file.h"

// Who reads a file that the checks let through. This is the one place
// where that is decided; read_image (input/image_input.h) only follows it.
enum InputReader {
  // The image library: the bitmaps it reads right, and a file that cannot
  // be opened, which it reports in its own words.
  input_for_library,
  // The tool's own readers, from the file the checks opened.
  input_for_bitmap_reader,
  input_for_pnm_reader,
  // PNG, JPEG and GIF by their own decoders (input/picture_decoders.h),
  // under rules that have them.
  input_for_decoder,
  // Unwrapped into the work folder, then checked again: decompressed, or
  // converted by ImageMagick (a PNG, JPEG, GIF or TIFF).
  input_to_decompress,
  input_to_convert,
};

struct InputFormat {
  InputReader reader = input_for_library;
  InputFile file;       // open at no particular place, for the tool's readers
  uint64_t pixels = 0;  // as the headers claim, where the tool read them
  uint64_t size = 0;    // the file's bytes, where it was opened
  BitmapFormat bitmap;  // for a bitmap: its kind
  PnmFormat pnm;        // for a netpbm file: its kind
  ContentKind converter_kind = content_other;  // input_to_convert's kind
  ContentKind decoder_kind = content_other;    // input_for_decoder's
};

// Where the file to check came from: the user's own, or one the tool
// unwrapped from it (decompressed or converted) in its work folder, which
// is checked as if it were the user's file but never unwrapped again.
enum InputOrigin { input_given, input_unwrapped };

// Decides whether path may be decoded at all, and by whom, by rules: only
// a local regular file, read by one of the library's readers that the tool
// vouches for, and a bitmap or netpbm file only once its headers have been
// checked. A bitmap whose opacity is wanted and that has some goes to the
// tool's reader. Lines name the file as name (the user's, for an unwrapped
// file). Returns 0 to go on, otherwise sets *err to the line and returns
// the exit status.
int check_input(const char* path, const char* name, InputOrigin origin,
                const ReadingRules& rules, InputFormat* input,
                std::string* err);

// The same for a file of the user's, as quorvel reads it.
inline int check_input(const char* path, InputFormat* input, std::string* err) {
  return check_input(path, path, input_given, reading_stored, input, err);
}

#endif  // QUORVEL_INPUT_INPUT_CHECK_H_
