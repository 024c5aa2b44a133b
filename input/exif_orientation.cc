// The EXIF orientation tag, read by libexif.

#include <libexif/exif-data.h>

#include <cstddef>

#include "input/picture_decoders.h"

// Reads the orientation from a picture's EXIF data, falling back to 1 when parsing fails or the
// tag is absent, malformed or outside 1 to 8.
int exif_orientation(const unsigned char* segment, size_t size) {
  ExifData* data =
      exif_data_new_from_data(segment, static_cast<unsigned>(size));
  if (data == nullptr) return 1;
  int orientation = 1;
  ExifEntry* entry =
      exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  // exif_get_short reads two bytes whatever the entry's size, so a shorter one must be turned away
  // first.
  if (entry != nullptr && entry->format == EXIF_FORMAT_SHORT &&
      entry->components >= 1 && entry->size >= 2) {
    const int value =
        exif_get_short(entry->data, exif_data_get_byte_order(data));
    if (value >= 1 && value <= 8) orientation = value;
  }
  // Frees entry too, so its value is taken out before this.
  exif_data_unref(data);
  return orientation;
}
