#include "input/converter.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "system/exit_status.h"
#include "system/program_path.h"
#include "system/run_program.h"
#include "system/work_folder.h"

namespace fs = std::filesystem;

namespace {

// Long enough for a very large picture on a slow machine; a converter
// stuck on a damaged file is ended.
constexpr int time_limit_seconds = 120;

const char* format_prefix(ContentKind kind) {
  switch (kind) {
    case content_png: return "PNG";
    case content_jpeg: return "JPEG";
    case content_gif: return "GIF";
    case content_tiff: return "TIFF";
    case content_other: break;
  }
  return "";
}

int fail(const std::string& line, std::string* err) {
  *err = line;
  return exit_image_failure;
}

}  // namespace

int convert_with_imagemagick(const char* path, const char* name,
                             ContentKind kind, std::string* ppm,
                             std::string* err) {
  const std::string program = find_program(imagemagick_program);
  if (program.empty()) {
    return fail(std::string(name) +
                    " can only be read with ImageMagick: install it, or save "
                    "the image as a bitmap.",
                err);
  }
  // Under a name of the tool's own, nothing in the user's name (a leading
  // "@" or "|", a "png:" prefix, a "[...]" suffix) can be taken for one of
  // the converter's instructions.
  const fs::path folder = fs::u8path(work_folder());
  const fs::path input = folder / "converter-input";
  const fs::path output = folder / "converter-output.ppm";
  std::error_code error;
  fs::copy_file(fs::u8path(path), input, fs::copy_options::overwrite_existing,
                error);
  if (error) {
    return fail(std::string(name) +
                    " cannot be converted: the temporary "
                    "folder cannot be written.",
                err);
  }
  const std::vector<std::string> arguments = {
      "-limit",
      "width",
      "65535",
      "-limit",
      "height",
      "65535",
      std::string(format_prefix(kind)) + ":" + input.u8string() + "[0]",
      "-alpha",
      "off",
      "-depth",
      "16",
      "PPM:" + output.u8string()};
  const RunResult result =
      run_program(program, arguments, folder.u8string(), time_limit_seconds);
  fs::remove(input, error);
  if (result == run_timed_out) {
    fs::remove(output, error);
    return fail(std::string(name) +
                    " cannot be read: ImageMagick did not "
                    "finish converting it within " +
                    std::to_string(time_limit_seconds) + " seconds.",
                err);
  }
  if (result != run_succeeded || !fs::is_regular_file(output, error)) {
    fs::remove(output, error);
    return fail(std::string(name) +
                    " cannot be read: ImageMagick could not "
                    "convert it.",
                err);
  }
  *ppm = output.u8string();
  return exit_success;
}
