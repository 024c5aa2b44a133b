#ifndef QUORVEL_SYSTEM_PROGRAM_PATH_H_
#define QUORVEL_SYSTEM_PROGRAM_PATH_H_

#include <string>

// Where outside programs are found: in PATH's absolute folders only, since
// an empty or relative entry means the working folder, where anyone who can
// write there could plant one, and on Windows a bare name is looked for
// there first anyway.

// ImageMagick's program: magick on Windows, whose own convert.exe is a disk
// tool; convert elsewhere.
extern const char imagemagick_program[];

// The path of program (program.exe on Windows) for the tool to start
// itself, in UTF-8; empty when it is nowhere. ImageMagick is also looked for
// in the folders its Windows installer uses.
std::string find_program(const char* program);

// The same program's path for the image library to start it by (on Windows
// in the ANSI code page, which is all its calls take). When it is nowhere,
// a name that no file can have, so that nothing is started.
std::string library_program_path(const char* program);

// Drops PATH's empty and relative entries for the programs the library
// starts through the shell (it asks "which convert" first), so that none of
// them comes from the working folder either. Windows' library starts its
// programs by the paths above alone.
void keep_absolute_path_folders();

#endif  // QUORVEL_SYSTEM_PROGRAM_PATH_H_
