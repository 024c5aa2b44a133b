#include "sprite/convert.h"

#include <string>

#include "cells/sprite_format.h"
#include "cells/sprite_name.h"
#include "sprite/lines.h"
#include "sprite/map_image.h"
#include "sprite/sprite_file.h"
#include "system/error_line.h"
#include "system/exit_status.h"
#include "system/file_names.h"
#include "system/output_file.h"
#include "system/work_folder.h"

namespace {

// Whether the sprite may go where path's links lead: a link at the sprite's
// name that leads to the image itself, or to anything but a sprite, would
// have the image or another picture replaced (the image's own name, as in
// x.bmp.spr, is replaced as it always was).
bool link_leads_to_a_sprite(const char* path, const std::string& image) {
  if (!is_symbolic_link(path)) return true;
  std::string target;
  int reason = 0;
  if (!output_target(path, &target, &reason)) return false;
  return !same_file(target.c_str(), image.c_str()) &&
         name_ends_in(target.c_str(), ".spr");
}

}  // namespace

int convert_to_sprite(char* path) {
  clean_up_on_interrupt();
  std::string err;
  const int status = map_image(path, &err);
  // Where the library has reported the failure itself, nothing is added.
  if (status != exit_success)
    return err.empty() ? status : print_failure(err, status);
  const std::string image = path;
  make_sprite_path(path);
  if (!link_leads_to_a_sprite(path, image)) {
    return print_failure(line_output_not_opened, exit_failure);
  }
  fill_sprite_buffer();
  switch (
      write_output_file(path, sprite_buffer, sprite_file_size(width, height))) {
    case output_written: return exit_success;
    case output_not_opened:
      return print_failure(line_output_not_opened, exit_failure);
    case output_incomplete: break;
  }
  return print_failure(line_output_incomplete, exit_failure);
}
