#ifndef QUORVEL_INPUT_PNM_FORMAT_H_
#define QUORVEL_INPUT_PNM_FORMAT_H_

#include <cstdint>

// What the PNM checks learnt from a netpbm file's header (PBM, PGM, PPM,
// plain or raw, and PAM): everything the tool's reader needs to decode its
// first image, every claim already checked against the file's size.
struct PnmFormat {
  bool is_pnm = false;  // the file begins with a netpbm magic number
  int type = 0;         // "P1" to "P7": P1 to P3 plain (decimal text)
  int width = 0;
  int height = 0;
  int depth = 1;           // samples per pixel as stored, alpha included
  bool colour = false;     // red, green, blue first; otherwise grey first
  bool has_alpha = false;  // the last sample of a pixel is its opacity
  uint32_t maxval = 1;
  uint64_t data_offset = 0;  // where the first image's samples start
};

#endif  // QUORVEL_INPUT_PNM_FORMAT_H_
