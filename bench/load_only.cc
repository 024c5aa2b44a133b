// Only constructs the image library's image from the file, as the tool
// does: the benchmark's measure of what loading alone costs.

// Configured as the tool has it: no display.
#define cimg_display 0
#include <CImg.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  try {
    const cimg_library::CImg<unsigned char> image(argv[1]);
    return image.is_empty() ? 1 : 0;
  } catch (...) {
    return 1;
  }
}
