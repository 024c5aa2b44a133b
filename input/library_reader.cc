#include "input/library_reader.h"

#include <memory>
#include <string>

// The one file that includes the library: it is large and slow to compile.
// Its display is off: nothing here ever shows a window, and with it every
// run would load X11 on Linux and USER32 and GDI32 on Windows for nothing.
#define cimg_display 0
#include <CImg.h>

#include "input/side_limit.h"
#include "system/error_line.h"
#include "system/program_path.h"
#include "system/work_folder.h"

using cimg_library::CImg;

namespace {

// The library looks for its outside converters in the working folder before
// PATH, so a program planted beside the images would be run. On Windows it
// would also take the system's own convert.exe, a disk tool, for
// ImageMagick's.
void find_converters_on_path_only() {
  using namespace cimg_library;
  keep_absolute_path_folders();
  cimg::imagemagick_path(library_program_path(imagemagick_program).c_str());
#if cimg_OS == 2  // the library's Windows build alone downloads with it
  cimg::powershell_path(library_program_path("powershell").c_str());
#endif
  cimg::graphicsmagick_path(library_program_path("gm").c_str());
  cimg::medcon_path(library_program_path("medcon").c_str());
  cimg::dcraw_path(library_program_path("dcraw").c_str());
  cimg::ffmpeg_path(library_program_path("ffmpeg").c_str());
  cimg::gzip_path(library_program_path("gzip").c_str());
  cimg::gunzip_path(library_program_path("gunzip").c_str());
  cimg::curl_path(library_program_path("curl").c_str());
  cimg::wget_path(library_program_path("wget").c_str());
}

// The library reads "-" and names beginning with "-." from standard input,
// and its converters take a leading "-" for an option.
std::string library_name(const char* path) {
  return path[0] == '-' ? std::string("./") + path : std::string(path);
}

void load_with_library(const char* path, bool bitmap,
                       CImg<unsigned char>* image) {
  find_converters_on_path_only();
  // Messages go to standard error only: the library's Windows default also
  // shows them in a window that waits for a click, and with no desktop
  // (a scheduled task, a remote session) waits forever.
  cimg_library::cimg::exception_mode(1);
  cimg_library::cimg::temporary_path(work_folder_for_library().c_str(), true);
  if (bitmap) {
    image->load_bmp(library_name(path).c_str());
  } else {
    image->assign(library_name(path).c_str());
  }
}

}  // namespace

LibraryRead read_with_library(const char* path, bool bitmap, ImagePlanes* image,
                              std::string* words) {
  auto loaded = std::make_shared<CImg<unsigned char>>();
  try {
    load_with_library(path, bitmap, loaded.get());
  } catch (const cimg_library::CImgException& e) {
    // Several readers throw while they have switched the library's own
    // messages off, and leave them off: the library has then said nothing.
    if (cimg_library::cimg::exception_mode() == 0) {
      *words = e.what();
      return library_failed_silently;
    }
    note_error_reported();
    return library_failed_and_said;
  }

  *image = ImagePlanes();
  // An empty image has no pixels.
  if (loaded->is_empty()) return library_read;
  if (loaded->_width > max_sprite_side || loaded->_height > max_sprite_side) {
    return library_read_too_large;
  }
  // Planes: channel c starts c * width * height * depth values in; only the
  // first depth slice is read. An image with fewer than three channels is
  // grey: channel 0 stands for all three.
  const size_t plane = loaded->size() / loaded->spectrum();
  image->width = loaded->width();
  image->height = loaded->height();
  image->red = loaded->data();
  image->green = loaded->spectrum() >= 3 ? image->red + plane : image->red;
  image->blue = loaded->spectrum() >= 3 ? image->red + 2 * plane : image->red;
  image->pixels = loaded;
  return library_read;
}
