#ifndef QUORVEL_SYSTEM_OUTPUT_FILE_H_
#define QUORVEL_SYSTEM_OUTPUT_FILE_H_

#include <cstddef>
#include <string>

enum OutputResult {
  output_written,
  output_not_opened,  // a plain create-or-truncate open would have failed
  output_incomplete,  // opened, but the bytes did not all reach the file
};

// Replaces the file at path with exactly size bytes of data, or leaves it as
// it was. The bytes go to a new file in the same folder that is renamed over
// path only once complete, so a full disk never leaves a partial file. A
// symbolic link at path has the file it points to replaced; a replaced file
// keeps its permission bits. Where it fails and reason is not null,
// *reason gets why as an errno value (ENOSPC, EACCES, ...; on Windows the
// system's error as the C runtime names it), or 0 where the system did not
// say.
OutputResult write_output_file(const char* path, const unsigned char* data,
                               size_t size, int* reason = nullptr);

// The file that writing path would replace: path with its symbolic links
// followed, as write_output_file follows them. False with *reason (an
// errno value, ELOOP for a loop of links) where they cannot be followed.
bool output_target(const char* path, std::string* target, int* reason);

// Whether path itself is a symbolic link (on Windows also a junction or
// any other reparse point), whatever it leads to: compared as files, not
// as names, which differ on Windows for the same file.
bool is_symbolic_link(const char* path);

// Whether a program may write its output at path, after its links: a file
// that is there already (a picture of the user's, a sprite edited by hand)
// only where force is set, as with pngquant's --force; quorvel alone keeps
// its rule of replacing its sprite. Returns 0, or sets *err to the line and
// returns the exit status.
int may_replace(const char* path, bool force, std::string* err);

// write_output_file with its failure worded: returns 0, or sets *err to
// "<path> cannot be written: <the system's reason>." and returns the exit
// status.
int write_file(const char* path, const unsigned char* data, size_t size,
               std::string* err);

#endif  // QUORVEL_SYSTEM_OUTPUT_FILE_H_
