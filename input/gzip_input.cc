#include "input/gzip_input.h"

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "input/lines.h"
#include "system/exit_status.h"
#include "system/input_file.h"
#include "system/work_folder.h"

namespace fs = std::filesystem;

namespace {

struct GzipCloser {
  void operator()(gzFile_s* file) const { gzclose(file); }
};

// Removes what was written of the decompressed file, and hands line back.
// The file is closed first: Windows removes no file that is open.
int give_up(const std::string& line, std::ofstream* out,
            const fs::path& written, std::string* err) {
  if (out != nullptr) out->close();
  std::error_code ignored;
  if (!written.empty()) fs::remove(written, ignored);
  return hand_back(line, exit_image_failure, err);
}

// zlib's own text starts with the path it was given, which on Windows is
// not the user's.
std::string damaged(gzFile file, const std::string& name) {
  int code = Z_OK;
  gzerror(file, &code);
  return damaged_line(
      name, "gzip file",
      code == Z_BUF_ERROR ? damage_gzip_cut : damage_gzip_corrupt);
}

// What the disk the folder is on has free; the most there is where the
// system cannot tell.
uint64_t free_space(const fs::path& folder) {
  std::error_code error;
  const fs::space_info space = fs::space(folder, error);
  return error ? UINT64_MAX : space.available;
}

uint64_t mebibytes_over(uint64_t bytes) { return (bytes >> 20) + 1; }

}  // namespace

int decompress_gzip(const char* path, std::string* inner, std::string* err,
                    const GzipLimits& limits) {
  const std::string name(path);
  std::unique_ptr<gzFile_s, GzipCloser> in(
      open_gzip_for_reading(fs::u8path(path)));
  if (!in)
    return give_up(fill_line(line_cannot_read, name), nullptr, fs::path(), err);

  // The file's own name, without ".gz" and without its folders.
  fs::path inner_name = fs::u8path(name.substr(0, name.size() - 3)).filename();
  if (inner_name.empty()) inner_name = "image";
  const fs::path folder = fs::u8path(work_folder());
  const fs::path target = folder / inner_name;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) {
    return give_up(fill_line(line_gzip_folder_unwritable, name), &out, target,
                   err);
  }

  std::vector<char> buffer(1 << 20);
  uint64_t total = 0;
  // Left free for everything else on the machine: a share of what the disk
  // has now, so that a small file decompresses with little room and a
  // large one stops before the disk fills.
  const uint64_t reserve = free_space(folder) / limits.reserve_share;
  for (;;) {
    const int length =
        gzread(in.get(), buffer.data(), static_cast<unsigned>(buffer.size()));
    if (length < 0) return give_up(damaged(in.get(), name), &out, target, err);
    if (length == 0) break;
    if (total == 0 && gzdirect(in.get())) {
      return give_up(fill_line(line_not_gzip, name), &out, target, err);
    }
    total += static_cast<uint64_t>(length);
    if (total > limits.largest_content) {
      return give_up(fill_line(line_gzip_too_much, name), &out, target, err);
    }
    const uint64_t available = free_space(folder);
    if (available < reserve ||
        available - reserve < static_cast<uint64_t>(length)) {
      return give_up(
          fill_line(line_gzip_no_room, folder.parent_path().u8string(), name,
                    mebibytes_over(total)),
          &out, target, err);
    }
    if (!out.write(buffer.data(), length)) {
      return give_up(fill_line(line_gzip_disk_full, name), &out, target, err);
    }
  }
  if (total == 0 && gzdirect(in.get())) {
    return give_up(fill_line(line_not_gzip, name), &out, target, err);
  }
  // A stream cut short ends like a whole one but for the error it leaves.
  int code = Z_OK;
  gzerror(in.get(), &code);
  if (code != Z_OK) return give_up(damaged(in.get(), name), &out, target, err);
  out.close();
  if (!out)
    return give_up(fill_line(line_gzip_disk_full, name), &out, target, err);
  *inner = target.u8string();
  return exit_success;
}
