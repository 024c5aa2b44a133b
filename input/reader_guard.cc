#include "input/reader_guard.h"

#include <cctype>
#include <cstring>

#include "system/exit_status.h"

namespace {

const char* const refused_extensions[] = {
    // Text tables and documents.
    "asc", "csv", "dlm", "txt", "pdf",
    // Camera raw files, through dcraw.
    "arw", "cr2", "crw", "dcr", "dng", "mrw", "nef", "orf", "pix", "ptx", "raf",
    "srf",
    // Readers the library's build here does not have, or medical and
    // scientific formats whose headers it trusts.
    "exr", "heic", "avif", "dcm", "dicom", "hdr", "nii", "par", "rec", "mnc",
    "inr", "pan", "cimg", "cimgz", "pfm",
    // Video, through ffmpeg.
    "avi", "mov", "asf", "divx", "flv", "mpg", "m1v", "m2v", "m4v", "mjp",
    "mp4", "mkv", "mpe", "movie", "ogm", "ogg", "ogv", "qt", "rm", "vob",
    "webm", "wmv", "xvid", "mpeg",
    // No extension at all means the library's own list format.
    ""};

}  // namespace

std::string library_extension(const char* path) {
  const char* dot = std::strrchr(path, '.');
  if (dot == nullptr || std::strpbrk(dot, "/\\") != nullptr) return "";
  std::string extension(dot + 1);
  for (char& c : extension) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return extension;
}

bool is_refused_extension(const std::string& extension) {
  for (const char* refused : refused_extensions) {
    if (extension == refused) return true;
  }
  return false;
}
