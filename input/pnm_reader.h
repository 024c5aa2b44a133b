#ifndef QUORVEL_INPUT_PNM_READER_H_
#define QUORVEL_INPUT_PNM_READER_H_

#include <cstdint>
#include <cstdio>
#include <string>

#include "input/pnm_format.h"
#include "input/side_limit.h"

// netpbm files (PBM, PGM, PPM plain and raw, PAM), read by netpbm's own
// rules: the image library ignores the maxval, keeps the low byte of 16-bit
// samples, misreads headers it does not expect and refuses large raw PBM;
// even where it reads right (raw 8-bit files laid out as it expects) it
// takes half as long again as for the same picture as a bitmap. The tool
// reads them all.

// Reads the header of the file (open at its start; file_size is its real
// size) and checks it against the file. Returns 0 with *format filled, also
// for a file that is no netpbm file at all (format->is_pnm false);
// otherwise sets *err to the line (naming the file as name) and returns the
// exit status: 1 for an image with a side over max_side, 2 for a damaged
// file or a netpbm kind that is not converted.
int check_pnm(std::FILE* file, uint64_t file_size, const std::string& name,
              std::string* err, PnmFormat* format,
              int max_side = max_sprite_side);

// Decodes the first image's pixels into red, green and blue planes of
// format.width x format.height bytes, row 0 at the top, every sample scaled
// to 8 bits as round(v * 255 / maxval) with halves up, and the opacity
// into alpha (when not null) where the format has it. Returns 0, or sets
// *err to the line for pixel data that turns out damaged (naming the file
// as name) and returns the exit status.
int decode_pnm(std::FILE* file, const PnmFormat& format,
               const std::string& name, unsigned char* red,
               unsigned char* green, unsigned char* blue, unsigned char* alpha,
               std::string* err);

#endif  // QUORVEL_INPUT_PNM_READER_H_
