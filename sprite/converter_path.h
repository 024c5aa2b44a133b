#ifndef QUORVEL_SPRITE_CONVERTER_PATH_H_
#define QUORVEL_SPRITE_CONVERTER_PATH_H_

#include <string>

// The path the image library is to start the outside converter program by.
// On POSIX systems the bare name, which the shell looks up on PATH only. On
// Windows a bare name would be looked for in the working folder first, so
// program.exe is looked up on PATH (ImageMagick's magick.exe also in its
// install folders) and named by its absolute path; when it is nowhere, the
// result is a name that no file can have, so that nothing is started.
std::string converter_path(const char* program);

#endif  // QUORVEL_SPRITE_CONVERTER_PATH_H_
