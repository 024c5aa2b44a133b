#ifndef QUORVEL_CELLS_FRAMES_FILE_H_
#define QUORVEL_CELLS_FRAMES_FILE_H_

#include <string>
#include <vector>

// The frames file of an animation's sprites (quorvel-fit --frames): a first
// line that a batch file's for /f skips, since it starts with ";", with
// how often the animation plays, then a line a frame, its sprite's name
// (beside the file) and its delay in milliseconds.
//
//   ; quorvel frames: played 0 times (0 for ever), 2 frames, then ...
//   anim-01.spr 100
//   anim-02.spr 250

struct FramesFile {
  int plays = 1;  // 0 for ever
  std::vector<std::string> sprites;
  std::vector<int> delays;
};

// The first line's first words, by which the file is known.
inline constexpr char frames_file_mark[] = "; quorvel frames: played ";

std::string frames_file_text(const FramesFile& frames);

// The frames a file's text holds, or false with *err naming file and the
// line at fault.
bool read_frames_file(const std::string& text, const std::string& file,
                      FramesFile* frames, std::string* err);

#endif  // QUORVEL_CELLS_FRAMES_FILE_H_
