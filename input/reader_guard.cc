#include "input/reader_guard.h"

#include <cctype>
#include <cstring>

#include "system/exit_status.h"

namespace {

const char* const refused_extensions[] = {
    // Text tables and documents.
    "asc", "csv", "dlm", "txt", "pdf",
    // Camera raw files, through dcraw.
    "arw", "cr2", "crw", "dcr", "dng", "mrw", "nef", "orf", "pix", "ptx",
    "raf", "srf",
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

ContentKind content_kind(const unsigned char* head, size_t length) {
  const auto starts = [&](const char* magic, size_t size) {
    return length >= size && std::memcmp(head, magic, size) == 0;
  };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return content_png;
  if (starts("\xFF\xD8\xFF", 3)) return content_jpeg;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return content_gif;
  // Canon's raw files look like TIFF and go to a camera-raw converter.
  if (starts("II*\0\x10\0\0\0CR", 10)) return content_other;
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return content_tiff;
  return content_other;
}

int check_pnm(std::FILE* file, uint64_t file_size, const std::string& name,
              std::string* message, uint64_t* pixels, bool* is_pnm) {
  *pixels = 0;
  *is_pnm = false;
  // The reader's own steps: a first line that is not a comment gives the
  // type, the next the sizes, and perhaps one more the largest value. Only
  // the same calls find the same fields in a file that is not well formed.
  static char item[16384];
  std::memset(item, 0, sizeof item);
  int read;
  while ((read = std::fscanf(file, "%16383[^\n]", item)) != EOF &&
         (*item == '#' || read == 0)) {
    std::fgetc(file);
  }
  unsigned int type = 0;
  if (std::sscanf(item, " P%u", &type) != 1) return exit_success;
  *is_pnm = true;
  const auto skip_comments = [&] {
    while ((read = std::fscanf(file, " %16383[^\n]", item)) != EOF &&
           (*item == '#' || read == 0)) {
      std::fgetc(file);
    }
  };
  skip_comments();
  unsigned int columns = 0, rows = 0, depth = 1, largest = 255;
  const int fields =
      std::sscanf(item, " %u %u %u %u", &columns, &rows, &depth, &largest);
  if (fields < 2) return exit_success;  // the reader gives up here
  if (type != 1 && type != 4) {
    if (fields == 2 || (fields == 3 && (type == 5 || type >= 7))) {
      skip_comments();
      std::sscanf(item, "%u", &largest);
    } else {
      largest = depth;
      depth = 1;
    }
  }
  const auto not_converted = [&] {
    *message = name + " is a kind of image that is not converted.";
    return exit_image_failure;
  };
  // P7 to P9 are the library's own extensions; a depth makes a 3-D image.
  if (type < 1 || type > 6 || depth != 1) return not_converted();

  // The least the pixel data can take: a digit a value in the text kinds,
  // a bit a pixel in P4, one or two bytes a value in P5 and P6.
  const uint64_t area = static_cast<uint64_t>(columns) * rows;
  const uint64_t value_bytes = largest > 255 ? 2 : 1;
  uint64_t needed = area;
  if (type == 3) needed = 3 * area;
  if (type == 4) needed = (static_cast<uint64_t>(columns) + 7) / 8 * rows;
  if (type == 5) needed = area * value_bytes;
  if (type == 6) needed = 3 * area * value_bytes;
  if (needed > file_size) {
    *message = name + " is a damaged image: its header claims " +
               std::to_string(columns) + " x " + std::to_string(rows) +
               " pixels, more than the file holds.";
    return exit_image_failure;
  }
  *pixels = area;
  return exit_success;
}
