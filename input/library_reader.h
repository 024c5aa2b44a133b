#ifndef QUORVEL_INPUT_LIBRARY_READER_H_
#define QUORVEL_INPUT_LIBRARY_READER_H_

#include <string>

#include "input/image_planes.h"

// Has the image library read the image at path into *image, with its
// outside programs found on PATH's absolute folders only, its temporary
// files in the work folder (made before), and its messages on standard
// error only. Returns 0; or the exit status with *err set to the line, or
// left empty where the library has reported the failure itself. An image
// with a side above max_sprite_side is refused with the line that says so.
// A bitmap (one the checks have vouched for) goes to the library's bitmap
// reader itself, never to its loader, which picks a reader by the name and
// then by the content: a bitmap's pixels can spell another format's magic
// ("DICM" at byte 128) and have it start outside programs on the file.
int read_with_library(const char* path, bool bitmap, ImagePlanes* image,
                      std::string* err);

#endif  // QUORVEL_INPUT_LIBRARY_READER_H_
