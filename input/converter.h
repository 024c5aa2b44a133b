#ifndef QUORVEL_INPUT_CONVERTER_H_
#define QUORVEL_INPUT_CONVERTER_H_

#include <string>

#include "input/image_planes.h"
#include "input/reader_guard.h"

// Long enough for a very large picture on a slow machine.
constexpr int converter_time_limit = 120;

// PNG, JPEG, GIF and TIFF, which only an outside converter reads here:
// ImageMagick, found in PATH's absolute folders only, is run by the tool
// itself (no shell) in the work folder on a copy of the file under a name
// of the tool's own, with its format and first frame given explicitly, and
// writes it as a 16-bit PPM with alpha off and the colours as stored, or
// with the alpha kept as a 16-bit PAM, for the tool's netpbm reader. A converter still running after seconds (stuck
// on a damaged file) is ended. Returns 0 and sets *ppm to the PPM's path,
// or sets *err to the line (naming the file as name) and returns the exit
// status.
int convert_with_imagemagick(const char* path, const char* name,
                             ContentKind kind, Alpha alpha, std::string* ppm,
                             std::string* err,
                             int seconds = converter_time_limit);

#endif  // QUORVEL_INPUT_CONVERTER_H_
