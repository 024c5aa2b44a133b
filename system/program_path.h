#ifndef QUORVEL_INPUT_CONVERTER_PATH_H_
#define QUORVEL_INPUT_CONVERTER_PATH_H_

#include <string>

// The path the image library is to start the outside converter program by:
// program (program.exe on Windows) looked up in PATH's absolute folders
// only, since an empty or relative entry means the working folder, and on
// Windows a bare name is looked for there first anyway. ImageMagick's
// magick.exe is also looked for in its install folders. When it is nowhere,
// the result is a name that no file can have, so that nothing is started.
std::string converter_path(const char* program);

// The same program's path for the tool to start itself, in UTF-8; empty
// when it is nowhere.
std::string find_converter(const char* program);

#if !defined(_WIN32)
// Drops PATH's empty and relative entries for the programs the library
// starts through the shell (it asks "which convert" first), so that none of
// them comes from the working folder either.
void keep_absolute_path_folders();
#endif

#endif  // QUORVEL_INPUT_CONVERTER_PATH_H_
