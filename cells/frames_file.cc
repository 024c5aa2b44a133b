/*
 * Writes and reads the text form of a list of frames: a header line with the number of plays, then
 * a line for each frame with its sprite's name and delay. Names and delays are parallel lists,
 * joined by index.
 */
#include "cells/frames_file.h"

#include <cstring>
#include <sstream>

#include "cells/lines.h"
#include "cells/text_number.h"

std::string frames_file_text(const FramesFile& frames) {
  std::string text =
      fill_line(line_frames_header, frames.plays, frames.sprites.size());
  // Needs a delay for each sprite, since the index runs over sprites alone.
  for (size_t i = 0; i < frames.sprites.size(); ++i) {
    text += frames.sprites[i] + " " + std::to_string(frames.delays[i]) + "\n";
  }
  return text;
}

bool read_frames_file(const std::string& text, const std::string& file,
                      FramesFile* frames, std::string* err) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  const auto fail = [&](const char* what) {
    *err = fill_line(line_frames_bad_line, file, number, what);
    return false;
  };
  while (std::getline(in, line)) {
    // Blank lines count too, so the number in a message matches the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      const size_t mark = std::strlen(frames_file_mark);
      if (line.compare(0, mark, frames_file_mark) != 0) {
        return fail(frames_not_first);
      }
      // Only plays is read from the header; what follows the space is not checked.
      const size_t end = line.find(' ', mark);
      if (end == std::string::npos ||
          !parse_whole(line.substr(mark, end - mark), 65535, &frames->plays)) {
        return fail(frames_not_first);
      }
      continue;
    }
    if (line.empty()) continue;
    // The name may hold spaces: the delay is the last word.
    const size_t space = line.rfind(' ');
    int delay = 0;
    // "walk 1 120" gives the name "walk 1" and the delay 120. A space at 0 would mean an empty
    // name.
    if (space == std::string::npos || space == 0 ||
        !parse_whole(line.substr(space + 1), 3600000, &delay)) {
      return fail(frames_bad_frame);
    }
    const std::string name = line.substr(0, space);
    if (name.find_first_of("/\\:") != std::string::npos) {
      return fail(frames_name_elsewhere);
    }
    frames->sprites.push_back(name);
    frames->delays.push_back(delay);
  }
  if (frames->sprites.empty()) {
    *err = fill_line(line_frames_none, file);
    return false;
  }
  return true;
}
