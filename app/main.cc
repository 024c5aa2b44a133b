#include <cstring>
#include <new>

#include "app/help.h"
#include "sprite/error_line.h"
#include "sprite/sprite_file.h"

namespace {

int run(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "help") == 0) {
    print_help();
    return 0;
  }
  char* argument = argv[1];
  if (std::strchr(argument, '.') == nullptr) {
    print_error_line("Unknown argument(s). See \"QUORVEL help\" for help.");
    return 1;
  }
  if (std::strstr(argument, ".bmp") == nullptr) {
    print_error_line(
        "The given file has invalid format. See \"QUORVEL help\" for help.");
    return 1;
  }
  return convert_to_sprite(argument);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    print_error_line("Not enough memory to convert the image.");
    return 2;
  } catch (...) {
    // The image library's failure, already reported by the library or by
    // map_image.
    return 2;
  }
}
