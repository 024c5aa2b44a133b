// libpng's own decoding of a PNG, row by row, expanded to 8-bit RGB(A) as
// quorvel-fit has it expanded, and nothing else: the floor under
// quorvel-fit's time on a picture of many pixels.
// Usage: png_decode PICTURE.png

#include <png.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_decode PICTURE.png\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) return 2;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) return 2;
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_init_io(png, in);
  png_read_info(png, info);
  png_set_expand(png);
  if (!(png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR)) {
    png_set_gray_to_rgb(png);
  }
  png_read_update_info(png, info);
  std::vector<unsigned char> row(png_get_rowbytes(png, info));
  const png_uint_32 height = png_get_image_height(png, info);
  unsigned sum = 0;
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(png, row.data(), nullptr);
    sum += row[0];
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(in);
  return sum == 1 ? 1 : 0;  // the rows are used
}
