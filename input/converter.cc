#include "input/converter.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "input/lines.h"
#include "system/exit_status.h"
#include "system/program_path.h"
#include "system/run_program.h"
#include "system/work_folder.h"

namespace fs = std::filesystem;

namespace {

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

int refuse(const Line<1>& line, const char* name, std::string* err) {
  return hand_back(fill_line(line, name), exit_image_failure, err);
}

}  // namespace

int convert_with_imagemagick(const char* path, const char* name,
                             ContentKind kind, Alpha alpha, std::string* ppm,
                             std::string* err, int seconds) {
  const std::string program = find_program(imagemagick_program);
  if (program.empty()) return refuse(line_needs_imagemagick, name, err);
  // Under a name of the tool's own, nothing in the user's name (a leading
  // "@" or "|", a "png:" prefix, a "[...]" suffix) can be taken for one of
  // the converter's instructions.
  const fs::path folder = fs::u8path(work_folder());
  const fs::path input = folder / "converter-input";
  const bool keep = alpha == alpha_kept;
  const fs::path output =
      folder / (keep ? "converter-output.pam" : "converter-output.ppm");
  std::error_code error;
  fs::copy_file(fs::u8path(path), input, fs::copy_options::overwrite_existing,
                error);
  if (error) return refuse(line_converter_folder_unwritable, name, err);
  std::vector<std::string> arguments = {
      "-limit",
      "width",
      "65535",
      "-limit",
      "height",
      "65535",
      std::string(format_prefix(kind)) + ":" + input.u8string() + "[0]"};
  // A PAM keeps the opacity (its tuple type says whether there is one); a
  // PPM has only the colours as stored.
  if (!keep) arguments.insert(arguments.end(), {"-alpha", "off"});
  arguments.insert(
      arguments.end(),
      {"-depth", "16", (keep ? "PAM:" : "PPM:") + output.u8string()});
  const RunResult result =
      run_program(program, arguments, folder.u8string(), seconds);
  fs::remove(input, error);
  if (result == run_timed_out) {
    fs::remove(output, error);
    return hand_back(fill_line(line_converter_timed_out, name, seconds),
                     exit_image_failure, err);
  }
  if (result != run_succeeded || !fs::is_regular_file(output, error)) {
    fs::remove(output, error);
    return refuse(line_converter_failed, name, err);
  }
  *ppm = output.u8string();
  return exit_success;
}
