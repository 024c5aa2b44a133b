#ifndef QUORVEL_INPUT_PICTURE_DECODERS_H_
#define QUORVEL_INPUT_PICTURE_DECODERS_H_

#include <cstdint>
#include <cstdio>
#include <string>

#include "input/image_planes.h"

// PNG, JPEG and GIF decoded inside the program by their own libraries
// (libpng, libjpeg-turbo, giflib), into the picture as a viewer shows it:
// a JPEG turned by its EXIF orientation, a CMYK or YCCK JPEG converted to
// RGB as ImageMagick converts one without a colour profile, a GIF's first
// frame on its screen. Each reads the file in from its start.
//
// Once the size is known, and before any pixel is decoded, the memory the
// caller needs (bytes_per_pixel in all for each pixel) is asked of the
// machine. A file the decoder finds damaged or cut short is refused, never
// drawn with filler. With alpha_kept the opacity comes too where the file
// has one (an alpha channel, a tRNS chunk, a GIF's transparent colour).
// Returns 0 with *image filled, or sets *err to the line (naming the file
// as name) and returns the exit status.
struct PictureRequest {
  uint64_t bytes_per_pixel = 3;
  Alpha alpha = alpha_kept;
};

int decode_png(std::FILE* in, const std::string& name,
               const PictureRequest& request, ImagePlanes* image,
               std::string* err);
int decode_jpeg(std::FILE* in, const std::string& name,
                const PictureRequest& request, ImagePlanes* image,
                std::string* err);
int decode_gif(std::FILE* in, const std::string& name,
               const PictureRequest& request, ImagePlanes* image,
               std::string* err);

// The orientation (1 to 8) that the EXIF data in a JPEG's APP1 segment
// (from "Exif\0\0" on) gives, or 1 where it gives none.
int exif_orientation(const unsigned char* segment, size_t size);

#endif  // QUORVEL_INPUT_PICTURE_DECODERS_H_
