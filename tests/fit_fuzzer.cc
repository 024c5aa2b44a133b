// libFuzzer target: bytes as a picture through quorvel-fit's whole road:
// read as quorvel reads it, brought to a few small sizes, its cells chosen
// both ways on both consoles, written as a sprite, which must read back into
// the same cells, and as the bitmap, which must hold only cells that
// convert back.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cells/cell_bitmap.h"
#include "cells/sprite_bytes.h"
#include "cells/sprite_reader.h"
#include "fit/choose.h"
#include "fit/diffuse.h"
#include "fit/fit_size.h"
#include "fit/flat_areas.h"
#include "fit/resize.h"
#include "input/image_input.h"
#include "input/input_check.h"
#include "system/output_file.h"
#include "system/work_folder.h"
#include "tests/library_fuzzing.h"

namespace {

const std::string& folder() {
  static const std::string path = [] {
    char name[] = "/tmp/quorvel-fit-fuzz-XXXXXX";
    if (mkdtemp(name) == nullptr) abort();
    // No converter is found, so the tool starts none of its own either.
    setenv("PATH", "", 1);
    return std::string(name);
  }();
  return path;
}

void fit_and_write(const ImagePlanes& image, int columns, int rows,
                   bool diffused, Console console) {
  const FitSize size =
      fit_size(image.width, image.height, columns, rows, 8, 16);
  if (size.columns > 64 || size.rows > 64) return;
  const ImagePlanes picture = resize_picture(
      image, static_cast<int>(size.columns), static_cast<int>(size.rows));
  const std::vector<unsigned char> flat =
      flat_areas(image, picture.width, picture.height);
  // A sprite of every cell: its bytes must read back, as the viewer reads
  // them, into the cells chosen.
  const SpriteCells every =
      diffused ? choose_diffused_cells(picture, &flat, console, every_cell,
                                       Diffusion())
               : choose_nearest_cells(picture, console, every_cell);
  std::string err;
  const std::string sprite = folder() + "/out.spr";
  const std::vector<unsigned char> bytes = sprite_file_bytes(every);
  if (write_file(sprite.c_str(), bytes.data(), bytes.size(), &err) != 0) {
    abort();
  }
  SpriteCells back;
  if (!read_sprite(sprite.c_str(), &back, &err) || back.width != every.width ||
      back.height != every.height || back.attribute != every.attribute ||
      back.shade != every.shade) {
    abort();
  }
  // A bitmap's cells, which the bitmap must give back.
  const SpriteCells cells =
      diffused ? choose_diffused_cells(picture, nullptr, console, bitmap_cells,
                                       {1.0, 0.0})
               : choose_nearest_cells(picture, console, bitmap_cells);
  CellsLost lost;
  if (write_cell_bitmap(cells, (folder() + "/out.bmp").c_str(), console, &lost,
                        &err) == 0 &&
      lost.count != 0) {
    abort();  // every chosen cell must come back from the bitmap
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = folder() + "/input.bmp";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::string err;
  {
    // Claims of gigabytes, which the tool grants where the machine has
    // them; a fuzzing process has less.
    InputFormat input;
    if (check_input(path.c_str(), path.c_str(), &input, &err) == 0 &&
        input.pixels > (1u << 20)) {
      return 0;
    }
  }
  try {
    ImagePlanes image;
    // A PNG, JPEG or GIF's size is only known to its decoder, which asks
    // the machine for what each pixel needs: asked for four thousand times
    // that, it refuses what a fuzzing process cannot hold.
    if (read_image(path.c_str(), 7 << 12, alpha_kept, reading_as_shown, &image,
                   &err) == 0 &&
        image.width > 0 && image.height > 0) {
      fit_and_write(image, 0, 0, false, console_classic);
      fit_and_write(image, 3, 0, true, console_campbell);
      fit_and_write(image, 0, 2, false, console_campbell);
      fit_and_write(image, 5, 7, true, console_classic);
    }
  } catch (...) {
    // A failure the program reports and ends on.
  }
  close_files_left_open();
  remove_work_folder();
  return 0;
}
