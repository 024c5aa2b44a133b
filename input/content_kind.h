#ifndef QUORVEL_INPUT_CONTENT_KIND_H_
#define QUORVEL_INPUT_CONTENT_KIND_H_

#include <cctype>
#include <cstddef>
#include <cstring>

// What a file is by its first bytes (up to 512, as many as it has). Here
// alone, and in this header, so that code that only tells pictures apart
// (the sprite reader, for quorvel-view's line) links none of their readers.

enum ContentKind {
  content_png,
  content_jpeg,
  content_gif,
  content_tiff,
  content_other,  // perhaps netpbm (see check_pnm), otherwise refused
};

inline ContentKind content_kind(const unsigned char* head, size_t length) {
  const auto starts = [&](const char* magic, size_t size) {
    return length >= size && std::memcmp(head, magic, size) == 0;
  };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return content_png;
  if (starts("\xFF\xD8\xFF", 3)) return content_jpeg;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return content_gif;
  // Canon's raw files look like TIFF and go to a camera-raw converter.
  if (starts("II*\0\x10\0\0\0CR", 10)) return content_other;
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return content_tiff;
  return content_other;
}

// Whether the first bytes are gzip's.
inline bool is_gzip(const unsigned char* head, size_t length) {
  return length >= 2 && head[0] == 0x1f && head[1] == 0x8b;
}

// What quorvel-fit would read a file as: for a program handed a picture
// where it wants a file of its own.
enum PictureKind {
  not_a_picture,
  picture_png,
  picture_jpeg,
  picture_gif,
  picture_tiff,
  picture_bitmap,
  picture_netpbm,
};

inline PictureKind picture_kind(const unsigned char* head, size_t length) {
  switch (content_kind(head, length)) {
    case content_png: return picture_png;
    case content_jpeg: return picture_jpeg;
    case content_gif: return picture_gif;
    case content_tiff: return picture_tiff;
    case content_other: break;
  }
  if (length >= 2 && head[0] == 'B' && head[1] == 'M') return picture_bitmap;
  // P1 to P7 and a blank: netpbm's magic numbers.
  if (length >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '7' &&
      std::isspace(head[2])) {
    return picture_netpbm;
  }
  return not_a_picture;
}

#endif  // QUORVEL_INPUT_CONTENT_KIND_H_
