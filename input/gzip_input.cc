#include "input/gzip_input.h"

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "input/side_limit.h"
#include "system/exit_status.h"
#include "system/input_file.h"
#include "system/work_folder.h"

namespace fs = std::filesystem;

namespace {

// The largest image a sprite can come from, uncompressed: 65535 x 65535
// pixels of four bytes, and room for headers.
constexpr uint64_t largest_content =
    4 * static_cast<uint64_t>(max_sprite_side) * max_sprite_side + (1 << 20);
// Left free on the work folder's disk, for everything else on the machine.
constexpr uint64_t disk_reserve = uint64_t{256} << 20;
constexpr uint64_t space_check_every = uint64_t{64} << 20;

struct GzipCloser {
  void operator()(gzFile_s* file) const { gzclose(file); }
};

int fail(const std::string& message, const fs::path& written,
         std::string* err) {
  std::error_code ignored;
  if (!written.empty()) fs::remove(written, ignored);
  *err = message;
  return exit_image_failure;
}

// zlib's own text starts with the path it was given, which on Windows is
// not the user's.
std::string damaged(gzFile file, const std::string& name) {
  int code = Z_OK;
  gzerror(file, &code);
  const char* what = code == Z_BUF_ERROR ? "it ends before its compressed "
                                           "data does"
                                         : "its compressed data is corrupt";
  return name + " is a damaged gzip file: " + what + ".";
}

bool disk_has_room(const fs::path& folder, uint64_t more) {
  std::error_code error;
  const fs::space_info space = fs::space(folder, error);
  if (error) return true;
  return space.available >= more + disk_reserve;
}

}  // namespace

int decompress_gzip(const char* path, std::string* inner, std::string* err) {
  const std::string name(path);
  std::unique_ptr<gzFile_s, GzipCloser> in(
      open_gzip_for_reading(fs::u8path(path)));
  if (!in) return fail(name + " cannot be read.", fs::path(), err);

  // The file's own name, without ".gz" and without its folders.
  fs::path inner_name = fs::u8path(name.substr(0, name.size() - 3)).filename();
  if (inner_name.empty()) inner_name = "image";
  const fs::path folder = fs::u8path(work_folder());
  const fs::path target = folder / inner_name;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) {
    return fail(name +
                    " cannot be decompressed: the temporary folder cannot "
                    "be written.",
                target, err);
  }

  std::vector<char> buffer(1 << 20);
  uint64_t total = 0;
  uint64_t next_space_check = 0;
  for (;;) {
    const int length =
        gzread(in.get(), buffer.data(), static_cast<unsigned>(buffer.size()));
    if (length < 0) return fail(damaged(in.get(), name), target, err);
    if (length == 0) break;
    if (total == 0 && gzdirect(in.get())) {
      return fail(name + " is not compressed with gzip.", target, err);
    }
    total += static_cast<uint64_t>(length);
    if (total > largest_content) {
      return fail(name +
                      " holds more than any image a sprite can come "
                      "from.",
                  target, err);
    }
    if (total >= next_space_check) {
      if (!disk_has_room(folder, space_check_every)) {
        return fail(
            "There is not enough disk space to decompress " + name + ".",
            target, err);
      }
      next_space_check = total + space_check_every;
    }
    if (!out.write(buffer.data(), length)) {
      return fail(name +
                      " cannot be decompressed: the temporary folder's "
                      "disk is full.",
                  target, err);
    }
  }
  if (total == 0 && gzdirect(in.get())) {
    return fail(name + " is not compressed with gzip.", target, err);
  }
  // A stream cut short ends like a whole one but for the error it leaves.
  int code = Z_OK;
  gzerror(in.get(), &code);
  if (code != Z_OK) return fail(damaged(in.get(), name), target, err);
  out.close();
  if (!out) {
    return fail(name +
                    " cannot be decompressed: the temporary folder's "
                    "disk is full.",
                target, err);
  }
  *inner = target.u8string();
  return exit_success;
}
