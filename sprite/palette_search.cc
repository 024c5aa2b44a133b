#include "sprite/palette_search.h"

#include "sprite/palette.h"

void map_pixels(const unsigned char* red, const unsigned char* green,
                const unsigned char* blue, size_t count,
                unsigned char* attribute, unsigned char* shade) {
  for (size_t i = 0; i < count; ++i) {
    const PaletteEntry& entry =
        palette[nearest_palette_index(red[i], green[i], blue[i])];
    attribute[i] = entry.attribute;
    shade[i] = entry.shade;
  }
}
