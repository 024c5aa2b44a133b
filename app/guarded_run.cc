#include "app/guarded_run.h"

#include <new>

#include "system/error_line.h"
#include "system/exit_status.h"

int run_guarded(int (*body)(int, char**), int argc, char** argv) {
  try {
    return body(argc, argv);
  } catch (const std::bad_alloc&) {
    print_error_line("Not enough memory to convert the image.");
    return exit_image_failure;
  } catch (...) {
    // The conversion words and prints the failures it foresees, the image
    // library's among them; one that arrives here may have said nothing.
    if (!error_reported()) {
      print_error_line("The conversion failed unexpectedly.");
    }
    return exit_image_failure;
  }
}
