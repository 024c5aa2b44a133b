#include "app/guarded_run.h"

#include <new>

#include "system/error_line.h"
#include "system/exit_status.h"
#include "system/lines.h"

int run_guarded(int (*body)(int, char**), int argc, char** argv) {
  try {
    return body(argc, argv);
  } catch (const std::bad_alloc&) {
    return print_failure(line_no_memory_to_convert, exit_image_failure);
  } catch (...) {
    // The conversion words and prints the failures it foresees, the image
    // library's among them; one that arrives here may have said nothing.
    if (!error_reported()) {
      print_error_line(line_conversion_failed);
    }
    return exit_image_failure;
  }
}
