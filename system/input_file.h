#ifndef QUORVEL_SYSTEM_INPUT_FILE_H_
#define QUORVEL_SYSTEM_INPUT_FILE_H_

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// Files read under any name: on Windows through their UTF-16 names, so that
// names outside the ANSI code page open too.

// The file opened for reading in binary, or null with errno set.
std::FILE* open_for_reading(const std::filesystem::path& file);

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A file that closes itself.
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// Up to size of the file's first bytes into buffer: how many, 0 where it
// cannot be opened or is empty. What a file is goes by them.
size_t read_head(const std::filesystem::path& file, unsigned char* buffer,
                 size_t size);

// A small file's whole text into *text, up to most bytes: 0, or why not as
// an errno value (the opening's own, EFBIG past most, EIO where a read
// fails).
int read_text_file(const std::filesystem::path& file, size_t most,
                   std::string* text);

// Moves to offset bytes from the file's start, past 2 GB too (a long is 32
// bits on Windows). False when the file cannot be positioned there.
bool seek_to(std::FILE* file, uint64_t offset);

// What a name stands for where a program takes a picture from a stream:
// "-" is standard input, and a pipe (a FIFO, or /dev/stdin where it is
// one) is read as it comes. A terminal as standard input would wait for
// someone to type a picture.
enum StreamKind {
  not_a_stream,
  stream_standard_input,
  stream_terminal,  // standard input, a terminal or console
  stream_pipe,
};
StreamKind stream_kind(const char* path);

// The stream opened for reading in binary: standard input for "-", else
// the pipe at path; null with errno set.
std::FILE* open_stream(const char* path);

// A stream opened for zlib's reading from a descriptor of its own, so that
// zlib's closing leaves stream open, or null.
struct gzFile_s;
gzFile_s* open_gzip_stream(std::FILE* stream);

// Up to size bytes of what a gzipped file holds, into buffer: how many, 0
// where it cannot be read.
size_t read_gzipped_head(const std::filesystem::path& file,
                         unsigned char* buffer, size_t size);

// A gzipped file opened for zlib's reading (a gzFile), or null.
gzFile_s* open_gzip_for_reading(const std::filesystem::path& file);

#endif  // QUORVEL_SYSTEM_INPUT_FILE_H_
