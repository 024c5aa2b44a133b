#ifndef QUORVEL_INPUT_GZIP_INPUT_H_
#define QUORVEL_INPUT_GZIP_INPUT_H_

#include <cstdint>
#include <string>

#include "input/side_limit.h"

// How far decompressing goes: the tool's own limits unless a test sets
// smaller ones.
struct GzipLimits {
  // The largest image a sprite can come from, uncompressed: 65535 x 65535
  // pixels of four bytes, and room for headers.
  uint64_t largest_content =
      4 * static_cast<uint64_t>(max_sprite_side) * max_sprite_side + (1 << 20);
  // Left free on the work folder's disk for everything else on the
  // machine: what it has free when decompressing starts, over this.
  uint64_t reserve_share = 16;
};

// Decompresses the gzipped file at path into the work folder (made before),
// under its name without ".gz", so that it is then checked and read as any
// file of that name. Stops, removing what it wrote, once the content passes
// what any sprite's image can take, or before the next megabyte would
// leave the disk less free than the reserve. Returns 0
// and sets *inner to the decompressed file's path, or sets *err to the line
// and returns the exit status.
int decompress_gzip(const char* path, std::string* inner, std::string* err,
                    const GzipLimits& limits = GzipLimits());

// The stream at path (input/input_file.h: standard input for "-", or a
// pipe) copied into the work folder (made before) as it comes, within the
// same limits, its gzipped content decompressed on the way: a picture
// piped in is then checked and read as a file. Returns 0 and sets *copy to
// the file's path, or sets *err to the line, naming the stream as name,
// and returns the exit status.
int take_stream(const char* path, const std::string& name, std::string* copy,
                std::string* err, const GzipLimits& limits = GzipLimits());

#endif  // QUORVEL_INPUT_GZIP_INPUT_H_
