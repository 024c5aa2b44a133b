#include "system/guarded_run.h"

#include <exception>
#include <new>

#include "system/error_line.h"
#include "system/exit_status.h"

namespace {

int failed(const LastWords& words, const char* what) {
  // The run words and prints the failures it foresees; one that arrives
  // here may have said nothing.
  if (!error_reported()) print_error_line(words.failed(what).c_str());
  return exit_image_failure;
}

}  // namespace

int run_guarded(int (*body)(int, char**), int argc, char** argv,
                const LastWords& words) {
  set_error_line_prefix(words.prefix);
  try {
    return body(argc, argv);
  } catch (const std::bad_alloc&) {
    return print_failure(words.no_memory, exit_image_failure);
  } catch (const std::exception& e) {
    return failed(words, e.what());
  } catch (...) {
    return failed(words, nullptr);
  }
}
