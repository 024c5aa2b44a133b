// libFuzzer target: bytes as a picture through quorvel-fit's whole road:
// read as quorvel reads it, brought to a few small sizes, its cells chosen
// both ways on both consoles, written as a sprite, which must read back into
// the same cells, and as the bitmap, which must hold only cells that
// convert back.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cells/cell_bitmap.h"
#include "cells/sprite_bytes.h"
#include "cells/sprite_reader.h"
#include "fit/choose.h"
#include "fit/diffuse.h"
#include "fit/fit_size.h"
#include "fit/picture_fit.h"
#include "input/image_input.h"
#include "input/input_check.h"
#include "system/big_array.h"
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
    // What the decoders and the fitting ask for is held to this, as a
    // limit on the process would hold it: the sanitizer's shadow memory
    // allows none, and libFuzzer's own limit is twice this.
    set_memory_ceiling(uint64_t{1} << 30);
    return std::string(name);
  }();
  return path;
}

// The cells of one fit, written both ways.
void write_both(const ImagePlanes& picture,
                const std::vector<unsigned char>& flat, bool diffused,
                Console console) {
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

// One decoding fitted at several sizes at once.
class Fits final : public PictureSink {
 public:
  struct Way {
    int columns;
    int rows;
    bool diffused;
    Console console;
  };

  explicit Fits(std::vector<Way> ways) : ways_(std::move(ways)) {
    for (const Way& way : ways_) {
      const auto sizing = [way](int width, int height, uint64_t, int* columns,
                                int* rows, std::string*) -> int {
        if (width == 0 || height == 0) return 2;
        const FitSize size =
            fit_size(width, height, way.columns, way.rows, 8, 16);
        if (size.columns > 64 || size.rows > 64) return 1;
        *columns = static_cast<int>(size.columns);
        *rows = static_cast<int>(size.rows);
        return 0;
      };
      fits_.push_back(std::make_unique<PictureFit>(sizing, 0x000000, true));
    }
  }

  int begin(const PictureLayout& layout, std::string* err) override {
    for (size_t i = 0; i < fits_.size(); ++i) {
      taken_.push_back(fits_[i]->begin(layout, err) == 0);
    }
    return 0;
  }

  void put_rows(const StoredRow& row, int repeat) override {
    for (size_t i = 0; i < fits_.size(); ++i) {
      if (taken_[i]) fits_[i]->put_rows(row, repeat);
    }
  }

  void write() {
    for (size_t i = 0; i < fits_.size(); ++i) {
      if (!taken_[i]) continue;
      const ImagePlanes picture = fits_[i]->picture();
      write_both(picture, fits_[i]->flat_areas(), ways_[i].diffused,
                 ways_[i].console);
    }
  }

 private:
  std::vector<Way> ways_;
  std::vector<std::unique_ptr<PictureFit>> fits_;
  std::vector<bool> taken_;
};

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
    if (check_input(path.c_str(), &input, &err) == 0 &&
        input.pixels > (1u << 20)) {
      return 0;
    }
  }
  try {
    // What the decoders hold is asked of the machine, and of the ceiling
    // above.
    Fits fits({{0, 0, false, console_classic},
               {3, 0, true, console_campbell},
               {0, 2, false, console_campbell},
               {5, 7, true, console_classic}});
    if (read_picture(path.c_str(), &fits, &err) == 0) fits.write();
    // Every frame of an animation, composited: only the rows are counted.
    struct Counting final : PictureSink, FrameSinks {
      int begin(const PictureLayout& layout, std::string*) override {
        width = layout.width;
        return 0;
      }
      void put_rows(const StoredRow& row, int repeat) override {
        if (row.left + row.count > width) abort();
        rows += repeat;
      }
      PictureSink* frame(int, int delay) override {
        if (delay < 20) abort();
        return this;
      }
      void frame_done(int) override {}
      void loops(int count) override {
        if (count < 0) abort();
      }
      int width = 0;
      uint64_t rows = 0;
    } counting;
    read_frames(path.c_str(), &counting, &err);
  } catch (...) {
    // A failure the program reports and ends on.
  }
  close_files_left_open();
  remove_work_folder();
  return 0;
}
