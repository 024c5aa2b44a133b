#include "sprite/map_image.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// The one file that includes the library: it is large and slow to compile.
#include <CImg.h>

#include "sprite/palette_search.h"
#include "system/big_array.h"
#include "system/error_line.h"
#include "system/exit_status.h"
#include "system/program_path.h"
#include "system/work_folder.h"

int width = 0;
int height = 0;
unsigned char** attribute_grid = nullptr;
unsigned char** shade_grid = nullptr;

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

// An array of row arrays, the rows laid end to end in one big array.
unsigned char** new_grid(int rows, int columns) {
  unsigned char** grid = new unsigned char*[rows];
  if (rows == 0) return grid;
  unsigned char* cells =
      new_big_array(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  for (int y = 0; y < rows; ++y) {
    grid[y] = cells + static_cast<size_t>(y) * columns;
  }
  return grid;
}

}  // namespace

void map_planes(const unsigned char* red, const unsigned char* green,
                const unsigned char* blue, int columns, int rows) {
  width = columns;
  height = rows;
  attribute_grid = new_grid(height, width);
  shade_grid = new_grid(height, width);
  for (int y = 0; y < height; ++y) {
    const size_t row = static_cast<size_t>(y) * width;
    map_pixels(red + row, green + row, blue + row, width, attribute_grid[y],
               shade_grid[y]);
  }
}

namespace {

void load_with_library(const char* path,
                       cimg_library::CImg<unsigned char>* image) {
  find_converters_on_path_only();
  // Messages go to standard error only: the library's Windows default also
  // shows them in a window that waits for a click, and with no desktop
  // (a scheduled task, a remote session) waits forever.
  cimg_library::cimg::exception_mode(1);
  cimg_library::cimg::temporary_path(work_folder_for_library().c_str(), true);
  image->assign(library_name(path).c_str());
}

// Planes: channel c starts c * width * height * depth values in. An image
// with fewer than three channels is grey: channel 0 stands for all three.
void channel_planes(const cimg_library::CImg<unsigned char>& image,
                    const unsigned char* planes[3]) {
  const size_t plane = image.size() / image.spectrum();
  planes[0] = image.data();
  planes[1] = image.spectrum() >= 3 ? planes[0] + plane : planes[0];
  planes[2] = image.spectrum() >= 3 ? planes[0] + 2 * plane : planes[0];
}

}  // namespace

int map_image(const char* path, std::string* err) {
  cimg_library::CImg<unsigned char> image;
  try {
    load_with_library(path, &image);
  } catch (const cimg_library::CImgException& e) {
    // Several readers throw while they have switched the library's own
    // messages off, and leave them off: the library has then said nothing.
    if (cimg_library::cimg::exception_mode() == 0) {
      *err = std::string("The image cannot be read: ") + e.what();
    } else {
      note_error_reported();
    }
    return exit_image_failure;
  }

  // An empty image has no pixels. A side beyond the header's reach is kept
  // as just beyond it: the exact size is of no further use.
  const auto side = [&image](unsigned int length) {
    if (image.is_empty()) return 0;
    return length > max_sprite_side ? max_sprite_side + 1
                                    : static_cast<int>(length);
  };
  width = side(image._width);
  height = side(image._height);
  if (width > max_sprite_side || height > max_sprite_side) return exit_success;
  if (width == 0 || height == 0) {
    map_planes(nullptr, nullptr, nullptr, width, height);
    return exit_success;
  }
  const unsigned char* planes[3];
  channel_planes(image, planes);
  map_planes(planes[0], planes[1], planes[2], width, height);
  return exit_success;
}

std::vector<unsigned char> load_planes(const char* path, int* columns,
                                       int* rows) {
  cimg_library::CImg<unsigned char> image;
  load_with_library(path, &image);
  *columns = image.width();
  *rows = image.height();
  const size_t plane = static_cast<size_t>(*columns) * *rows;
  std::vector<unsigned char> rgb(3 * plane);
  if (plane == 0) return rgb;
  const unsigned char* planes[3];
  channel_planes(image, planes);
  for (int c = 0; c < 3; ++c) {
    std::copy(planes[c], planes[c] + plane, rgb.begin() + c * plane);
  }
  return rgb;
}
