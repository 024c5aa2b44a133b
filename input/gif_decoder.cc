// GIF through giflib: the first frame on the GIF's screen, with its
// transparent colour; the screen outside the frame is clear.

#include <gif_lib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "input/lines.h"
#include "input/picture_decoders.h"
#include "input/picture_rows.h"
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

// The first frame: its descriptor read, *transparent its transparent
// colour or -1. False with *error where the file ends or is damaged, or
// with *error 0 where it holds no image.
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
      *error = 0;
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
        *error = gif->Error;
        return false;
      }
    }
  }
  *error = gif->Error;
  return false;
}

std::string gif_damage(int error) {
  if (error == 0) return damage_gif_no_image;
  if (error == D_GIF_ERR_READ_FAILED || error == D_GIF_ERR_EOF_TOO_SOON ||
      error == D_GIF_ERR_NO_SCRN_DSCR || error == D_GIF_ERR_NO_IMAG_DSCR) {
    return damage_picture_cut;
  }
  const char* words = GifErrorString(error);
  return words != nullptr ? words : "giflib cannot read it";
}

}  // namespace

int decode_gif(std::FILE* in, const std::string& name,
               const PictureRequest& request, ImagePlanes* image,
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
  const GifImageDesc& frame = gif->Image;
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
  const uint64_t pixels = static_cast<uint64_t>(width) * height;
  if (!memory_available(request.bytes_per_pixel * pixels)) {
    return hand_back(line_no_memory_to_convert, exit_image_failure, err);
  }
  const bool covered =
      left == 0 && top == 0 && frame.Width == width && frame.Height == height;
  const bool opacity =
      request.alpha == alpha_kept && (transparent >= 0 || !covered);

  // The frame's indices, their rows in the order they are stored.
  std::vector<GifPixelType> indices(static_cast<size_t>(frame.Width) *
                                    frame.Height);
  static const int first_row[] = {0, 4, 2, 1};
  static const int row_step[] = {8, 8, 4, 2};
  const int passes = frame.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int step = frame.Interlace ? row_step[pass] : 1;
    for (int y = frame.Interlace ? first_row[pass] : 0; y < frame.Height;
         y += step) {
      if (DGifGetLine(gif, &indices[static_cast<size_t>(y) * frame.Width],
                      frame.Width) == GIF_ERROR) {
        return damaged(gif_damage(gif->Error));
      }
    }
  }

  PictureRows rows(width, height, 1, opacity);
  std::vector<unsigned char> row(static_cast<size_t>(width) * 4, 0);
  for (int y = 0; y < height; ++y) {
    const int frame_y = y - top;
    const bool in_frame = frame_y >= 0 && frame_y < frame.Height;
    for (int x = 0; x < width; ++x) {
      unsigned char* pixel = &row[static_cast<size_t>(x) * 4];
      const int frame_x = x - left;
      if (!in_frame || frame_x < 0 || frame_x >= frame.Width) {
        pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
        continue;
      }
      const int index =
          indices[static_cast<size_t>(frame_y) * frame.Width + frame_x];
      if (index >= colours->ColorCount) {
        return damaged(
            fill_line(damage_gif_colour, index, colours->ColorCount));
      }
      const GifColorType& colour = colours->Colors[index];
      pixel[0] = colour.Red;
      pixel[1] = colour.Green;
      pixel[2] = colour.Blue;
      pixel[3] = index == transparent ? 0 : 255;
    }
    rows.put_row(y, row.data(), 4);
  }
  *image = rows.planes();
  return exit_success;
}
