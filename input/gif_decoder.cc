// GIF through giflib: the first frame on the GIF's screen, with its
// transparent colour, each row handed on as it is decoded; the screen
// outside the frame is clear, and handed on as such rather than pixel by
// pixel. The records after the frame are read to the end, undecoded, so
// that a file cut short is refused as a PNG or JPEG is.

#include <gif_lib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "input/lines.h"
#include "input/picture_decoders.h"
#include "system/big_array.h"
#include "system/exit_status.h"

namespace {

int read_gif_bytes(GifFileType* gif, GifByteType* data, int length) {
  std::FILE* in = static_cast<std::FILE*>(gif->UserData);
  return static_cast<int>(std::fread(data, 1, length, in));
}

struct GifCloser {
  GifFileType* gif;
  ~GifCloser() {
    int error = 0;
    if (gif != nullptr) DGifCloseFile(gif, &error);
  }
};

// What *error is set to for a file that ends without an image.
constexpr int gif_no_image = -1;

// giflib's error for its last failure: some reads that find the file at
// its end fail without setting one.
int failure_of(const GifFileType* gif) {
  return gif->Error != 0 ? gif->Error : D_GIF_ERR_READ_FAILED;
}

// The first frame: its descriptor read, *transparent its transparent
// colour or -1. False with *error where the file ends or is damaged, or
// with *error gif_no_image where it holds no image.
bool find_first_frame(GifFileType* gif, int* transparent, int* error) {
  *transparent = -1;
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) break;
    if (record == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) break;
      return true;
    }
    if (record == TERMINATE_RECORD_TYPE) {
      *error = gif_no_image;
      return false;
    }
    if (record != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) break;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
      *transparent = (block[1] & 1) != 0 ? block[4] : -1;
    }
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
        *error = failure_of(gif);
        return false;
      }
    }
  }
  *error = failure_of(gif);
  return false;
}

// The records after the first frame, to the trailer, their data skipped
// undecoded. False with *error where the file ends inside one; a file that
// ends where a record would begin lacks only its trailer, which viewers
// forgive.
bool read_to_end(GifFileType* gif, std::FILE* in, int* error) {
  for (;;) {
    const int next = std::fgetc(in);
    if (next == EOF) return true;
    std::ungetc(next, in);
    GifRecordType record;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) break;
    GifByteType* block = nullptr;
    if (record == TERMINATE_RECORD_TYPE) return true;
    if (record == IMAGE_DESC_RECORD_TYPE) {
      int code_size = 0;
      if (DGifGetImageDesc(gif) == GIF_ERROR ||
          DGifGetCode(gif, &code_size, &block) == GIF_ERROR) {
        break;
      }
      while (block != nullptr) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) break;
      }
      if (block != nullptr) break;
    } else if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) break;
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) break;
      }
      if (block != nullptr) break;
    }
  }
  *error = failure_of(gif);
  return false;
}

std::string gif_damage(int error) {
  if (error == gif_no_image) return damage_gif_no_image;
  if (error == 0 || error == D_GIF_ERR_READ_FAILED ||
      error == D_GIF_ERR_EOF_TOO_SOON || error == D_GIF_ERR_NO_SCRN_DSCR ||
      error == D_GIF_ERR_NO_IMAG_DSCR) {
    return damage_picture_cut;
  }
  const char* words = GifErrorString(error);
  return words != nullptr ? words : "giflib cannot read it";
}

}  // namespace

int decode_gif(std::FILE* in, const std::string& name,
               const PictureRequest& request, PictureSink* sink,
               std::string* err) {
  std::rewind(in);
  int error = 0;
  GifFileType* gif = DGifOpen(in, read_gif_bytes, &error);
  GifCloser closer{gif};
  const auto damaged = [&](const std::string& what) {
    return hand_back(damaged_line(name, kind_gif, what), exit_image_failure,
                     err);
  };
  if (gif == nullptr) return damaged(gif_damage(error));
  int transparent = -1;
  if (!find_first_frame(gif, &transparent, &error)) {
    return damaged(gif_damage(error));
  }
  const GifImageDesc frame = gif->Image;
  const ColorMapObject* colours =
      frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
  if (colours == nullptr) return damaged(damage_gif_no_colours);
  // A screen of no size, or one the frame does not fit, is the frame's.
  int width = gif->SWidth;
  int height = gif->SHeight;
  if (width < 1 || height < 1 || frame.Left + frame.Width > width ||
      frame.Top + frame.Height > height) {
    width = frame.Width;
    height = frame.Height;
  }
  const int left = width == gif->SWidth ? frame.Left : 0;
  const int top = height == gif->SHeight ? frame.Top : 0;
  if (width < 1 || height < 1 || frame.Width < 1 || frame.Height < 1) {
    return damaged(damage_gif_no_image);
  }
  const bool covered =
      left == 0 && top == 0 && frame.Width == width && frame.Height == height;
  PictureLayout layout;
  layout.width = width;
  layout.height = height;
  layout.channels =
      request.alpha == alpha_kept && (transparent >= 0 || !covered) ? 4 : 3;
  const size_t frame_row = static_cast<size_t>(frame.Width);
  // A frame whose rows come interlaced is held whole, one byte a pixel;
  // otherwise a row at a time.
  const uint64_t held = frame.Interlace ? frame_row * frame.Height : frame_row;
  if (!memory_available(held + frame_row * 4)) {
    return hand_back(line_no_memory_to_convert, exit_image_failure, err);
  }
  const int status = sink->begin(layout, err);
  if (status != exit_success) return status;

  std::unique_ptr<unsigned char, void (*)(unsigned char*)> indices(
      new_big_array(static_cast<size_t>(held)), delete_big_array);
  if (frame.Interlace) {
    static const int first_row[] = {0, 4, 2, 1};
    static const int row_step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = first_row[pass]; y < frame.Height; y += row_step[pass]) {
        if (DGifGetLine(gif, indices.get() + y * frame_row, frame.Width) ==
            GIF_ERROR) {
          return damaged(gif_damage(failure_of(gif)));
        }
      }
    }
  }
  const unsigned char clear[4] = {0, 0, 0, 0};
  StoredRow row;
  row.left = left;
  row.count = frame.Width;
  row.fill = covered ? nullptr : clear;
  std::vector<unsigned char> pixels(frame_row * layout.channels);
  row.samples = pixels.data();
  if (top > 0) sink->put_rows({nullptr, 0, 0, clear}, top);
  for (int y = 0; y < frame.Height; ++y) {
    unsigned char* line = indices.get() + (frame.Interlace ? y * frame_row : 0);
    if (!frame.Interlace && DGifGetLine(gif, line, frame.Width) == GIF_ERROR) {
      return damaged(gif_damage(failure_of(gif)));
    }
    unsigned char* pixel = pixels.data();
    for (int x = 0; x < frame.Width; ++x, pixel += layout.channels) {
      const int index = line[x];
      if (index >= colours->ColorCount) {
        return damaged(
            fill_line(damage_gif_colour, index, colours->ColorCount));
      }
      const GifColorType& colour = colours->Colors[index];
      pixel[0] = colour.Red;
      pixel[1] = colour.Green;
      pixel[2] = colour.Blue;
      if (layout.channels == 4) pixel[3] = index == transparent ? 0 : 255;
    }
    sink->put_rows(row, 1);
  }
  const int below = height - top - frame.Height;
  if (below > 0) sink->put_rows({nullptr, 0, 0, clear}, below);
  if (!read_to_end(gif, in, &error)) return damaged(gif_damage(error));
  return exit_success;
}
