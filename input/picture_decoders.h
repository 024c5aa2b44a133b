#ifndef QUORVEL_INPUT_PICTURE_DECODERS_H_
#define QUORVEL_INPUT_PICTURE_DECODERS_H_

#include <cstdint>
#include <cstdio>
#include <string>

#include "input/image_planes.h"
#include "input/picture_sink.h"

// PNG, JPEG and GIF decoded inside the program by their own libraries
// (libpng, libjpeg-turbo, giflib), as a viewer shows them: a JPEG with its
// EXIF orientation (sink turns it), a CMYK or YCCK JPEG converted to RGB as
// ImageMagick converts one without a colour profile, a GIF's first frame
// on its screen. Each reads the file in from its start and hands its rows
// to sink as they are decoded (input/picture_sink.h): 8-bit RGB or RGBA,
// or 16-bit for a 16-bit PNG.
//
// What the decoder itself will hold (a progressive JPEG's coefficients, an
// interlaced picture's rows) is asked of the machine before it is taken,
// and libjpeg is held to it too; then sink->begin decides whether to go
// on. A file the decoder finds damaged or cut short is refused, never
// drawn with filler, even after rows of it went to sink. With alpha_kept
// the opacity comes too where the file has one (an alpha channel, a tRNS
// chunk, a GIF's transparent colour or clear screen).
// Returns 0 once every row went to sink, or sets *err to the line (naming
// the file as name) and returns the exit status.
struct PictureRequest {
  Alpha alpha = alpha_kept;
  uint64_t file_size = UINT64_MAX;  // the file's bytes, where known
};

int decode_png(std::FILE* in, const std::string& name,
               const PictureRequest& request, PictureSink* sink,
               std::string* err);
int decode_jpeg(std::FILE* in, const std::string& name,
                const PictureRequest& request, PictureSink* sink,
                std::string* err);
int decode_gif(std::FILE* in, const std::string& name,
               const PictureRequest& request, PictureSink* sink,
               std::string* err);

// Every frame of a GIF as a browser shows it: each drawn over the screen
// left by the frames before it, its transparent colour leaving what was
// there, then disposed of as the frame says (left, cleared, or the screen
// put back as it was before it), the screen clear to begin with. Delays of
// 10 ms or less are 100 ms, as browsers play them; a NETSCAPE2.0 loop
// count N plays it N + 1 times (0 for ever), and a file without one once. Memory: two screens and a frame's
// indices. 0, or the status with *err set to the line (frames before the
// damage may have gone to sinks).
int decode_gif_frames(std::FILE* in, const std::string& name, FrameSinks* sinks,
                      std::string* err);

// The orientation (1 to 8) that the EXIF data in a JPEG's APP1 segment
// (from "Exif\0\0" on) gives, or 1 where it gives none.
int exif_orientation(const unsigned char* segment, size_t size);

#endif  // QUORVEL_INPUT_PICTURE_DECODERS_H_
