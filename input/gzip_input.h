#ifndef QUORVEL_INPUT_GZIP_INPUT_H_
#define QUORVEL_INPUT_GZIP_INPUT_H_

#include <string>

// Decompresses the gzipped file at path into the work folder, under its
// name without ".gz", so that it is then checked and read as any file of
// that name. Stops, removing what it wrote, once the content passes what
// any sprite's image can take or the disk is nearly full. Returns 0 and
// sets *inner to the decompressed file's path, or sets *err to the error
// line's text and returns the exit status.
int decompress_gzip(const char* path, std::string* inner, std::string* err);

#endif  // QUORVEL_INPUT_GZIP_INPUT_H_
