#ifndef QUORVEL_INPUT_LIBRARY_READER_H_
#define QUORVEL_INPUT_LIBRARY_READER_H_

#include <string>

#include "input/image_planes.h"

// What became of the library's reading. Its caller words the failures:
// this file is slow to compile, and rewording a line should not rebuild it.
enum LibraryRead {
  library_read,
  // The library has reported the failure on standard error itself.
  library_failed_and_said,
  // It failed and said nothing: *words holds its own message.
  library_failed_silently,
  // A side is longer than max_sprite_side.
  library_read_too_large,
};

// Has the image library read the image at path into *image, with its
// outside programs found on PATH's absolute folders only, its temporary
// files in the work folder (made before), and its messages on standard
// error only.
// A bitmap (one the checks have vouched for) goes to the library's bitmap
// reader itself, never to its loader, which picks a reader by the name and
// then by the content: a bitmap's pixels can spell another format's magic
// ("DICM" at byte 128) and have it start outside programs on the file.
LibraryRead read_with_library(const char* path, bool bitmap, ImagePlanes* image,
                              std::string* words);

#endif  // QUORVEL_INPUT_LIBRARY_READER_H_
