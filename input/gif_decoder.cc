// GIF through giflib: the first frame on the GIF's screen, with its
// transparent colour, each row handed on as it is decoded; the screen
// outside the frame is clear, and handed on as such rather than pixel by
// pixel. The records after the frame are read to the end, undecoded, so
// that a file cut short is refused as a PNG or JPEG is.

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
bool read_to_end(GifFileType* gif, std::FILE* in, int* frames, int* error) {
  for (;;) {
    const int next = std::fgetc(in);
    if (next == EOF) return true;
    std::ungetc(next, in);
    GifRecordType record;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) break;
    GifByteType* block = nullptr;
    if (record == TERMINATE_RECORD_TYPE) return true;
    if (record == IMAGE_DESC_RECORD_TYPE) {
      ++*frames;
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

// A frame's indices whole, its rows in the order of its passes where it is
// interlaced: false where giflib fails.
bool read_indices(GifFileType* gif, const GifImageDesc& frame,
                  unsigned char* indices) {
  const size_t row = static_cast<size_t>(frame.Width);
  if (!frame.Interlace) {
    for (int y = 0; y < frame.Height; ++y) {
      if (DGifGetLine(gif, indices + y * row, frame.Width) == GIF_ERROR) {
        return false;
      }
    }
    return true;
  }
  static const int first_row[] = {0, 4, 2, 1};
  static const int row_step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = first_row[pass]; y < frame.Height; y += row_step[pass]) {
      if (DGifGetLine(gif, indices + y * row, frame.Width) == GIF_ERROR) {
        return false;
      }
    }
  }
  return true;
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
  if (frame.Interlace && !read_indices(gif, frame, indices.get())) {
    return damaged(gif_damage(failure_of(gif)));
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
  int frames = 1;
  if (!read_to_end(gif, in, &frames, &error)) return damaged(gif_damage(error));
  if (frames > 1) sink->frames_left(frames);
  return exit_success;
}

namespace {

// How a frame leaves the screen for the next, by the GIF's numbers.
enum Disposal {
  dispose_none = 0,      // unspecified: left
  dispose_keep = 1,      // left
  dispose_clear = 2,     // its rectangle cleared
  dispose_previous = 3,  // the screen put back as it was before it
};

// A graphic control extension's words for the next frame.
struct FrameControl {
  int transparent = -1;
  int delay = 0;  // in hundredths of a second
  int disposal = dispose_none;
};

}  // namespace

int decode_gif_frames(std::FILE* in, const std::string& name, FrameSinks* sinks,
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
  const int width = gif->SWidth;
  const int height = gif->SHeight;
  if (width < 1 || height < 1) return damaged(damage_gif_no_image);
  const size_t screen_bytes = static_cast<size_t>(width) * height * 4;
  if (!memory_available(3 * static_cast<uint64_t>(screen_bytes))) {
    return hand_back(line_no_memory_to_convert, exit_image_failure, err);
  }
  std::vector<unsigned char> screen(screen_bytes, 0);  // clear
  std::vector<unsigned char> before;                   // for dispose_previous
  std::vector<unsigned char> indices;
  FrameControl control;
  int loops = 1;
  int index = 0;
  for (;;) {
    // A file that ends where a record would begin lacks only its trailer.
    const int next = std::fgetc(in);
    if (next == EOF) break;
    std::ungetc(next, in);
    GifRecordType record;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
      return damaged(gif_damage(failure_of(gif)));
    }
    if (record == TERMINATE_RECORD_TYPE) break;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
        return damaged(gif_damage(failure_of(gif)));
      }
      bool netscape = false;
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        control.transparent = (block[1] & 1) != 0 ? block[4] : -1;
        control.disposal = block[1] >> 2 & 7;
        control.delay = block[2] | block[3] << 8;
      } else if (code == APPLICATION_EXT_FUNC_CODE && block != nullptr &&
                 block[0] >= 11 &&
                 std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0) {
        netscape = true;
      }
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
          return damaged(gif_damage(failure_of(gif)));
        }
        if (netscape && block != nullptr && block[0] >= 3 && block[1] == 1) {
          // Its count is of the plays after the first; 0 for ever.
          const int again = block[2] | block[3] << 8;
          loops = again == 0 ? 0 : again + 1;
          netscape = false;
        }
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
      return damaged(gif_damage(failure_of(gif)));
    }
    const GifImageDesc frame = gif->Image;
    const ColorMapObject* colours =
        frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (colours == nullptr) return damaged(damage_gif_no_colours);
    if (frame.Width < 1 || frame.Height < 1) {
      return damaged(damage_gif_no_image);
    }
    const size_t frame_row = static_cast<size_t>(frame.Width);
    if (!memory_available(frame_row * frame.Height)) {
      return hand_back(line_no_memory_to_convert, exit_image_failure, err);
    }
    indices.resize(frame_row * frame.Height);
    if (!read_indices(gif, frame, indices.data())) {
      return damaged(gif_damage(failure_of(gif)));
    }
    if (control.disposal == dispose_previous) before = screen;
    // Drawn where it lies on the screen; a part beyond it is not shown.
    for (int y = 0; y < frame.Height; ++y) {
      const int sy = frame.Top + y;
      if (sy < 0 || sy >= height) continue;
      for (int x = 0; x < frame.Width; ++x) {
        const int sx = frame.Left + x;
        if (sx < 0 || sx >= width) continue;
        const int colour = indices[y * frame_row + x];
        if (colour == control.transparent) continue;
        if (colour >= colours->ColorCount) {
          return damaged(
              fill_line(damage_gif_colour, colour, colours->ColorCount));
        }
        unsigned char* pixel =
            &screen[4 * (static_cast<size_t>(sy) * width + sx)];
        pixel[0] = colours->Colors[colour].Red;
        pixel[1] = colours->Colors[colour].Green;
        pixel[2] = colours->Colors[colour].Blue;
        pixel[3] = 255;
      }
    }
    const int delay = control.delay <= 1 ? 100 : control.delay * 10;
    PictureSink* sink = sinks->frame(index, delay);
    PictureLayout layout;
    layout.width = width;
    layout.height = height;
    layout.channels = 4;
    const int status = sink->begin(layout, err);
    if (status != exit_success) return status;
    StoredRow row;
    row.count = width;
    for (int y = 0; y < height; ++y) {
      row.samples = &screen[4 * static_cast<size_t>(y) * width];
      sink->put_rows(row, 1);
    }
    sinks->frame_done(index);
    ++index;
    // Left for the next frame as this one says.
    if (control.disposal == dispose_clear) {
      for (int y = std::max(0, frame.Top);
           y < std::min(height, frame.Top + frame.Height); ++y) {
        const int x0 = std::max(0, frame.Left);
        const int x1 = std::min(width, frame.Left + frame.Width);
        if (x1 > x0) {
          std::memset(&screen[4 * (static_cast<size_t>(y) * width + x0)], 0,
                      4 * static_cast<size_t>(x1 - x0));
        }
      }
    } else if (control.disposal == dispose_previous) {
      screen.swap(before);
    }
    control = FrameControl();
  }
  if (index == 0) return damaged(damage_gif_no_image);
  sinks->loops(loops);
  return exit_success;
}
