/*
 * Recognises a frames file by its opening bytes, loads it with the sprites it lists, and plays
 * them. The loader appends one sprite per listed name, and playback takes a sprite and its delay
 * by the same index. With a column count each frame is redrawn over the one before; without one
 * the frames are written one after another.
 */
#include "view/frames_view.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "cells/sprite_reader.h"
#include "system/input_file.h"
#include "system/key_wait.h"
#include "system/terminal.h"
#include "view/lines.h"
#include "view/terminal_view.h"

namespace fs = std::filesystem;

namespace {

// Far larger than any animation's list of frames.
constexpr size_t largest_frames_file = 16 << 20;

}  // namespace

bool is_frames_file(const char* path) {
  unsigned char head[64];
  const size_t length = read_head(fs::u8path(path), head, sizeof head);
  const size_t mark = std::strlen(frames_file_mark);
  // The length is tested first, so that a file shorter than the mark is not compared on bytes that
  // were never read.
  return length >= mark && std::memcmp(head, frames_file_mark, mark) == 0;
}

bool read_animation(const char* path, FramesFile* frames,
                    std::vector<SpriteCells>* sprites, std::string* err) {
  std::string text;
  if (read_text_file(fs::u8path(path), largest_frames_file, &text) != 0) {
    *err = fill_line(line_frames_unreadable, path);
    return false;
  }
  if (!read_frames_file(text, path, frames, err)) return false;
  const fs::path folder = fs::u8path(path).parent_path();
  for (const std::string& name : frames->sprites) {
    const std::string sprite = (folder / fs::u8path(name)).u8string();
    // The slot is added before the read, so after a failure the vector still ends in the sprite
    // that failed: use it only on true.
    sprites->emplace_back();
    if (!read_sprite(sprite.c_str(), &sprites->back(), err)) return false;
  }
  return true;
}

namespace {

bool draw(const SpriteCells& cells, int columns, const uint32_t* colours) {
  if (output_is_console()) {
    draw_on_console(cells, columns);
    return true;
  }
  return write_terminal_rows(cells, columns, colours);
}

}  // namespace

bool play_animation(const FramesFile& frames,
                    const std::vector<SpriteCells>& sprites, int columns,
                    const uint32_t* colours) {
  const bool on_screen = columns > 0;
  if (!on_screen) {
    for (const SpriteCells& cells : sprites) {
      if (!draw(cells, sprites[0].width, colours)) return false;
    }
    return true;
  }
  KeyWait keys;
  // Without a key to stop it, an endless animation plays once.
  const int plays = frames.plays == 0 && !keys.watching() ? 1 : frames.plays;
  show_cursor(false);
  bool ok = true;
  bool stopped = false;
  int drawn_rows = 0;
  for (int play = 0; ok && !stopped && (plays == 0 || play < plays); ++play) {
    for (size_t i = 0; i < sprites.size(); ++i) {
      // The count is 0 for the very first frame and carries over between plays, so a second play
      // starts on top of the first one's last frame.
      cursor_up(drawn_rows);
      ok = draw(sprites[i], columns, colours);
      drawn_rows = sprites[i].width > 0 ? sprites[i].height : 0;
      if (!ok || keys.key_within(frames.delays[i])) {
        stopped = true;
        break;
      }
    }
  }
  show_cursor(true);
  if (!output_is_console()) std::fputs("\x1b[0m", stdout);
  return std::fflush(stdout) == 0 && ok;
}
