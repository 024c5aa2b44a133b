#ifndef QUORVEL_INPUT_IMAGE_INPUT_H_
#define QUORVEL_INPUT_IMAGE_INPUT_H_

#include <cstdint>
#include <string>

#include "input/image_planes.h"
#include "input/picture_sink.h"

// The one way in for every image the tool takes, for every program that
// reads one: checks the file at path by rules (input/input_check.h decides
// who reads it), unwraps a gzipped file or one only ImageMagick reads in
// the run's work folder and checks the result again, then has the tool's
// own reader or the image library decode it. The work folder is made when
// needed and removed before it returns; call clean_up_on_interrupt first
// so that an interrupt removes it too.
//
// Each returns 0; or the exit status with *err set to the line, which
// names the file as path, or left empty where the image library has
// reported the failure itself.

// The image whole into *image (8-bit planes apart). bytes_per_pixel is
// what the caller will need in all for each pixel, the planes' three bytes
// among them: it is asked of the machine before anything is decoded, since
// a file of a few bytes can claim 65535 x 65535 pixels.
int read_image(const char* path, uint64_t bytes_per_pixel,
               const ReadingRules& rules, ImagePlanes* image, std::string* err);

// The picture row by row into sink, as a viewer shows it
// (reading_as_shown): a PNG, JPEG or GIF straight from its decoder, so
// that only what sink makes of the rows is held; any other kind whole
// first, as read_image reads it, then its rows.
int read_picture(const char* path, PictureSink* sink, std::string* err);

// Every frame of an animated GIF into sinks, as decode_gif_frames hands
// them on (input/picture_decoders.h); any other picture is refused.
int read_frames(const char* path, FrameSinks* sinks, std::string* err);

#endif  // QUORVEL_INPUT_IMAGE_INPUT_H_
