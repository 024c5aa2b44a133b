#include "sprite/convert.h"

#include <string>

#include "cells/sprite_format.h"
#include "cells/sprite_name.h"
#include "sprite/lines.h"
#include "sprite/map_image.h"
#include "sprite/sprite_file.h"
#include "system/error_line.h"
#include "system/exit_status.h"
#include "system/output_file.h"
#include "system/work_folder.h"

int convert_to_sprite(char* path) {
  clean_up_on_interrupt();
  std::string err;
  const int status = map_image(path, &err);
  // Where the library has reported the failure itself, nothing is added.
  if (status != exit_success)
    return err.empty() ? status : print_failure(err, status);
  make_sprite_path(path);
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
