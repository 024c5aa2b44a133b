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

// The lines of one way into the work folder.
struct CopyLines {
  const Line<1>& folder_unwritable;
  const Line<3>& no_room;
  const Line<1>& disk_full;
};

// What zlib reads from in (gzip's content, or where direct the bytes as
// they are) into target in the work folder, within the limits. Returns 0,
// or removes what it wrote and sets *err to the line, which names the
// input as name.
int copy_out(gzFile in, bool direct, const std::string& name,
             const fs::path& target, const CopyLines& lines,
             const GzipLimits& limits, std::string* err) {
  const fs::path folder = target.parent_path();
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) {
    return give_up(fill_line(lines.folder_unwritable, name), &out, target, err);
  }
  std::vector<char> buffer(1 << 20);
  uint64_t total = 0;
  // Left free for everything else on the machine: a share of what the disk
  // has now, so that a small file decompresses with little room and a
  // large one stops before the disk fills.
  const uint64_t reserve = free_space(folder) / limits.reserve_share;
  for (;;) {
    const int length =
        gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (length < 0) return give_up(damaged(in, name), &out, target, err);
    if (length == 0) break;
    if (total == 0 && gzdirect(in) && !direct) {
      return give_up(fill_line(line_not_gzip, name), &out, target, err);
    }
    total += static_cast<uint64_t>(length);
    if (total > limits.largest_content) {
      return give_up(fill_line(line_gzip_too_much, name), &out, target, err);
    }
    const uint64_t available = free_space(folder);
    if (available < reserve ||
        available - reserve < static_cast<uint64_t>(length)) {
      return give_up(fill_line(lines.no_room, folder.parent_path().u8string(),
                               name, mebibytes_over(total)),
                     &out, target, err);
    }
    if (!out.write(buffer.data(), length)) {
      return give_up(fill_line(lines.disk_full, name), &out, target, err);
    }
  }
  if (total == 0 && gzdirect(in) && !direct) {
    return give_up(fill_line(line_not_gzip, name), &out, target, err);
  }
  // A stream cut short ends like a whole one but for the error it leaves.
  int code = Z_OK;
  gzerror(in, &code);
  if (code != Z_OK) return give_up(damaged(in, name), &out, target, err);
  out.close();
  if (!out) return give_up(fill_line(lines.disk_full, name), &out, target, err);
  return exit_success;
}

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
  const fs::path target = fs::u8path(work_folder()) / inner_name;
  const int status = copy_out(
      in.get(), false, name, target,
      {line_gzip_folder_unwritable, line_gzip_no_room, line_gzip_disk_full},
      limits, err);
  if (status != exit_success) return status;
  *inner = target.u8string();
  return exit_success;
}

int take_stream(const char* path, const std::string& name, std::string* copy,
                std::string* err, const GzipLimits& limits) {
  std::FILE* stream = open_stream(path);
  if (stream == nullptr) {
    return give_up(fill_line(line_cannot_read, name), nullptr, fs::path(), err);
  }
  // zlib reads the stream as it is, or what it holds where it is gzipped,
  // from a descriptor of its own: the stream itself stays open.
  std::unique_ptr<gzFile_s, GzipCloser> in(open_gzip_stream(stream));
  if (stream != stdin) std::fclose(stream);
  if (!in)
    return give_up(fill_line(line_cannot_read, name), nullptr, fs::path(), err);
  const fs::path target = fs::u8path(work_folder()) / "picture";
  const int status = copy_out(in.get(), true, name, target,
                              {line_stream_folder_unwritable,
                               line_stream_no_room, line_stream_disk_full},
                              limits, err);
  if (status != exit_success) return status;
  *copy = target.u8string();
  return exit_success;
}
