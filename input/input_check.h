#ifndef QUORVEL_INPUT_INPUT_CHECK_H_
#define QUORVEL_INPUT_INPUT_CHECK_H_

#include <cstdint>
#include <cstdio>
#include <string>

#include "input/bitmap_format.h"
#include "input/pnm_format.h"
#include "input/reader_guard.h"

struct InputFormat {
  bool gzipped = false;  // to be decompressed, then checked again
  uint64_t pixels = 0;   // as the headers claim, where the tool read them
  BitmapFormat bitmap;   // for a bitmap: its kind, and who reads it
  PnmFormat pnm;         // for a netpbm file: its kind, and who reads it
  // For a PNG, JPEG, GIF or TIFF: to be converted, then checked again.
  ContentKind converter_kind = content_other;
};

// Decides whether path may be decoded at all: only a local regular file,
// read by one of the library's readers that the tool vouches for, and a
// bitmap only once its headers have been checked. Error lines name the
// file as name. A missing file passes, so that the image library reports
// it in its own words. Returns 0 to go on, otherwise sets *err to the error
// line's text and returns the exit status.
int check_input(const char* path, const char* name, InputFormat* input,
                std::string* err);

#endif  // QUORVEL_INPUT_INPUT_CHECK_H_
