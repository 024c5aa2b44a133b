/*
 * Opens files and streams in binary and reads short heads or whole texts from them. The openers
 * and seek_to come in two sets, one for Windows and one for POSIX, chosen at compile time; the
 * readers at the end are written once on top of them. Each reader opens its file, reads and closes
 * it within the call, so no position carries over to the next one.
 */
#include "system/input_file.h"

#include <stdio.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(_WIN32)

StreamKind stream_kind(const char* path) {
  // Only "-" counts as a stream here: no path gives stream_pipe on Windows.
  if (std::strcmp(path, "-") != 0) return not_a_stream;
  const DWORD type = GetFileType(GetStdHandle(STD_INPUT_HANDLE));
  return type == FILE_TYPE_CHAR ? stream_terminal : stream_standard_input;
}

std::FILE* open_stream(const char*) {
  // In text mode the C runtime would turn CR LF into LF and take Ctrl-Z for the end, which spoils
  // binary data.
  _setmode(_fileno(stdin), _O_BINARY);
  return stdin;
}

gzFile_s* open_gzip_stream(std::FILE* stream) {
  // The duplicate shares its file position with stream, so bytes that stream has already buffered
  // do not reach zlib.
  const int own = _dup(_fileno(stream));
  if (own < 0) return nullptr;
  _setmode(own, _O_BINARY);
  gzFile_s* file = gzdopen(own, "rb");
  // gzdopen takes over the descriptor only when it succeeds; after a failure it must be closed
  // here.
  if (file == nullptr) _close(own);
  return file;
}

std::FILE* open_for_reading(const std::filesystem::path& file) {
  return _wfopen(file.c_str(), L"rb");
}

bool seek_to(std::FILE* file, uint64_t offset) {
  return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
}

gzFile_s* open_gzip_for_reading(const std::filesystem::path& file) {
  return gzopen_w(file.c_str(), "rb");
}

#else

StreamKind stream_kind(const char* path) {
  if (std::strcmp(path, "-") == 0) {
    return isatty(STDIN_FILENO) ? stream_terminal : stream_standard_input;
  }
  struct stat status;
  // stat follows links, so a link to a FIFO counts as a pipe too.
  return stat(path, &status) == 0 && S_ISFIFO(status.st_mode) ? stream_pipe
                                                              : not_a_stream;
}

std::FILE* open_stream(const char* path) {
  return std::strcmp(path, "-") == 0 ? stdin : std::fopen(path, "rb");
}

gzFile_s* open_gzip_stream(std::FILE* stream) {
  const int own = dup(fileno(stream));
  if (own < 0) return nullptr;
  gzFile_s* file = gzdopen(own, "rb");
  if (file == nullptr) close(own);
  return file;
}

std::FILE* open_for_reading(const std::filesystem::path& file) {
  return std::fopen(file.c_str(), "rb");
}

bool seek_to(std::FILE* file, uint64_t offset) {
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

gzFile_s* open_gzip_for_reading(const std::filesystem::path& file) {
  return gzopen(file.c_str(), "rb");
}

#endif

size_t read_gzipped_head(const std::filesystem::path& file,
                         unsigned char* buffer, size_t size) {
  gzFile_s* in = open_gzip_for_reading(file);
  if (in == nullptr) return 0;
  const int length = gzread(in, buffer, static_cast<unsigned>(size));
  gzclose(in);
  // gzread gives -1 on an error, which must not turn into a huge size_t.
  return length > 0 ? static_cast<size_t>(length) : 0;
}

size_t read_head(const std::filesystem::path& file, unsigned char* buffer,
                 size_t size) {
  InputFile in(open_for_reading(file));
  return in ? std::fread(buffer, 1, size, in.get()) : 0;
}

int read_text_file(const std::filesystem::path& file, size_t most,
                   std::string* text) {
  // Cleared so that an older error is not taken for this opening's. ENOENT fills in where none was
  // set, as 0 would mean success.
  errno = 0;
  InputFile in(open_for_reading(file));
  if (!in) return errno != 0 ? errno : ENOENT;
  char buffer[1 << 16];
  size_t length = 0;
  while ((length = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
    text->append(buffer, length);
    // Tested after the append, so *text can end up longer than most: with an empty *text, most
    // 70000 and a file of 200000 bytes, it holds 131072 when EFBIG is returned.
    if (text->size() > most) return EFBIG;
  }
  return std::ferror(in.get()) ? EIO : 0;
}
