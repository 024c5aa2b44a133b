#ifndef QUORVEL_INPUT_IMAGE_INPUT_H_
#define QUORVEL_INPUT_IMAGE_INPUT_H_

#include <cstdint>
#include <string>

#include "input/image_planes.h"

// The one way in for every image the tool takes, for every program that
// reads one: checks the file at path (input/input_check.h decides who reads
// it), unwraps a gzipped file or one only ImageMagick reads in the run's
// work folder and checks the result again, then has the tool's own reader
// or the image library decode it into *image. bytes_per_pixel is what the
// caller will need in all for each pixel, the planes' three bytes among
// them: it is asked of the machine before anything is decoded, since a
// file of a few bytes can claim 65535 x 65535 pixels. With alpha_kept the
// image's opacity comes too where it has one (a PNG, GIF or TIFF's, a PAM's
// alpha samples, a bitmap's alpha mask); with alpha_dropped the colours
// stored under it, as quorvel takes them. reading says whether the image is
// read as stored or as a viewer shows it (input/image_planes.h). The work
// folder is made when
// needed and removed before it returns; call
// clean_up_on_interrupt first so that an interrupt removes it too.
//
// Returns 0; or the exit status with *err set to the line, which names the
// file as path, or left empty where the image library has reported the
// failure itself.
int read_image(const char* path, uint64_t bytes_per_pixel, Alpha alpha,
               Reading reading, ImagePlanes* image, std::string* err);

#endif  // QUORVEL_INPUT_IMAGE_INPUT_H_
