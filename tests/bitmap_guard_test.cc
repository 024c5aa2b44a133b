/*
 * Builds small bitmap files from a description of their headers and checks what check_bitmap
 * returns and says of them. A case starts from a sound 2 x 2 bitmap and changes a few fields;
 * bitmap() turns the fields into bytes, and check() writes them to a temporary file, opens it for
 * the guard and removes it. One test expects a non-zero status with the exact message, the other
 * status 0 with the right reader, coding, colour count and size in the format.
 */
#include "input/bitmap_guard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "input/bitmap_format.h"
#include "system/input_file.h"

namespace {

// The fields of a bitmap's headers, written as a file would hold them: a
// 2 x 2 24-bit Windows bitmap unless a case changes a field.
struct Header {
  uint32_t info_size = 40;
  int32_t width = 2;
  int32_t height = 2;
  uint16_t planes = 1;
  uint16_t bits = 24;
  uint32_t compression = 0;
  uint32_t colours = 0;
  uint32_t masks[3] = {0, 0, 0};  // written after a 40-byte header if set
  uint32_t table_entries = 0;     // 4-byte entries written after the masks
  // Changes the header field alone; the pixels are still laid down right after the headers and
  // table.
  int64_t offset = -1;            // of the pixel data; -1: right after
  int64_t pixel_bytes = -1;       // -1: every row with its padding
};

// Low byte first, as bitmap files store numbers: 0x1234 becomes 34 12. Higher bits are dropped, so
// a negative height keeps its two's complement form when put32 writes it in two halves.
void put16(std::vector<unsigned char>* out, size_t at, uint32_t v) {
  (*out)[at] = v & 0xFF;
  (*out)[at + 1] = (v >> 8) & 0xFF;
}

void put32(std::vector<unsigned char>* out, size_t at, uint32_t v) {
  put16(out, at, v & 0xFFFF);
  put16(out, at + 2, v >> 16);
}

// Lays out the file header, info header, masks, colour table and pixels in that order. With the
// default fields the pixels start at 14 + 40 = 54 and the file is 70 bytes long.
std::vector<unsigned char> bitmap(const Header& h) {
  const bool has_masks = h.masks[0] | h.masks[1] | h.masks[2];
  const size_t table_at = 14 + h.info_size + (has_masks ? 12 : 0);
  const size_t data_at = table_at + 4 * h.table_entries;
  // Rows are padded to a multiple of 4 bytes: 2 pixels of 24 bits make 48 bits, and (48 + 31) / 32
  // * 4 = 8 bytes. A negative width counts as 0, since as an unsigned number it would ask for an
  // enormous buffer.
  const uint64_t stride =
      (static_cast<uint64_t>(h.width < 0 ? 0 : h.width) * h.bits + 31) / 32 * 4;
  // A negative height means rows stored top-down, so its magnitude is the row count. It is widened
  // before the sign changes because the lowest 32-bit value has no positive counterpart.
  const int64_t rows = h.height < 0 ? -int64_t{h.height} : h.height;
  const size_t pixels =
      h.pixel_bytes >= 0 ? h.pixel_bytes : stride * static_cast<uint64_t>(rows);
  // The filler shows through in the colour table and pixels, whose values these tests do not look
  // at.
  std::vector<unsigned char> out(data_at + pixels, 0x55);
  out[0] = 'B';
  out[1] = 'M';
  put32(&out, 2, static_cast<uint32_t>(out.size()));
  put32(&out, 6, 0);
  put32(&out, 10, h.offset >= 0 ? h.offset : data_at);
  put32(&out, 14, h.info_size);
  // The 12-byte header holds 16-bit sizes and ends at byte 26, so compression, colour count and
  // masks have no place in it and are left out.
  if (h.info_size == 12) {
    put16(&out, 18, h.width);
    put16(&out, 20, h.height);
    put16(&out, 22, h.planes);
    put16(&out, 24, h.bits);
    return out;
  }
  put32(&out, 18, h.width);
  put32(&out, 22, h.height);
  put16(&out, 26, h.planes);
  put16(&out, 28, h.bits);
  // Clears the filler from the rest of the info header, or fields no case sets would read as
  // 0x55555555.
  for (size_t i = 30; i < 14 + h.info_size; ++i) out[i] = 0;
  put32(&out, 30, h.compression);
  // The colour count takes bytes 46 to 49, which a header of 36 bytes or more covers (14 + 36 =
  // 50).
  if (h.info_size >= 36) put32(&out, 46, h.colours);
  if (has_masks) {
    // Byte 54 is the end of a 40-byte header; with a longer one the masks would overwrite its
    // fields.
    for (int c = 0; c < 3; ++c) put32(&out, 54 + 4 * c, h.masks[c]);
  }
  return out;
}

// What the guard says of a file it does not let through.
enum Refusal { damaged, refused, too_large };

struct GuardCase {
  const char* what;
  Header header;
  size_t cut_to;  // 0: the whole file
  Refusal refusal;
  const char* why;  // what is wrong, for damaged and refused files
};

// The guard's verdict on the file h describes, cut to cut_to bytes if that
// is not 0.
int check(const Header& h, size_t cut_to, std::string* message,
          BitmapFormat* format) {
  std::vector<unsigned char> file = bitmap(h);
  // The size field in the header keeps the full length; the guard is given the cut one below.
  if (cut_to != 0) file.resize(cut_to);
  // The guard reads a file, as the tool hands it one; one file a test, as
  // CTest runs them side by side.
  const std::string path =
      testing::TempDir() + "bitmap_guard_test_" +
      testing::UnitTest::GetInstance()->current_test_info()->name() + ".bmp";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  EXPECT_NE(out, nullptr);
  // An EXPECT does not stop the function, so it leaves here with -1, a status no case expects.
  if (out == nullptr) return -1;
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
  InputFile in(open_for_reading(std::filesystem::u8path(path)));
  EXPECT_TRUE(in);
  if (!in) return -1;
  const int status =
      check_bitmap(in.get(), file.size(), "x.bmp", message, format);
  // Closed before the removal, as Windows may refuse to delete a file that is still open.
  in.reset();
  std::remove(path.c_str());
  return status;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
Header with(void (*change)(Header*)) {
  Header h;
  change(&h);
  return h;
}

// Colour masks after a 40-byte header.
Header masked(uint16_t bits, uint32_t red, uint32_t green, uint32_t blue) {
  Header h;
  h.bits = bits;
  h.compression = 3;
  h.masks[0] = red;
  h.masks[1] = green;
  h.masks[2] = blue;
  return h;
}

// Colour table indices, with a table of entries colours.
Header indexed(uint16_t bits, uint32_t compression, uint32_t entries) {
  Header h;
  h.bits = bits;
  h.compression = compression;
  h.table_entries = entries;
  if (compression != 0) h.pixel_bytes = 2;  // a run-length end of bitmap
  return h;
}

TEST(BitmapGuard, RefusesWhatIsDamagedOrCannotBeReadRight) {
  const GuardCase cases[] = {
      {"cut inside the file header", Header(), 10, damaged,
       "the file ends inside its headers"},
      {"cut inside the info header", Header(), 30, damaged,
       "the file ends inside its headers"},
      {"unknown header size", with([](Header* h) { h->info_size = 30; }), 0,
       damaged, "its header size of 30 bytes is not a bitmap's"},
      {"no columns", with([](Header* h) { h->width = 0; }), 0, damaged,
       "its size is 0 x 2 pixels"},
      {"no rows", with([](Header* h) { h->height = 0; }), 0, damaged,
       "its size is 2 x 0 pixels"},
      {"two planes", with([](Header* h) { h->planes = 2; }), 0, damaged,
       "it has 2 colour planes, not 1"},
      {"7 bits", with([](Header* h) { h->bits = 7; }), 0, damaged,
       "7 bits per pixel is not a bitmap depth"},
      {"RLE8 at 4 bits", indexed(4, 1, 16), 0, damaged,
       "8-bit run-length compression does not go with 4-bit pixels"},
      {"RLE4 at 8 bits", indexed(8, 2, 256), 0, damaged,
       "4-bit run-length compression does not go with 8-bit pixels"},
      {"masks at 24 bits", masked(24, 0xFF0000, 0xFF00, 0xFF), 0, damaged,
       "colour masks do not go with 24-bit pixels"},
      {"broken mask", masked(16, 0xF0F, 0x00F0, 0x000F), 0, damaged,
       "its red mask 0xF0F is not one unbroken run of bits"},
      {"mask beyond 16 bits", masked(16, 0x7C00, 0x03E0, 0x1F0000), 0, damaged,
       "its blue mask 0x1F0000 does not fit 16-bit pixels"},
      {"unknown compression", with([](Header* h) { h->compression = 9; }), 0,
       damaged, "its compression type 9 is unknown"},
      {"compressed top-down",
       [] {
         Header h = indexed(8, 1, 256);
         h.height = -2;
         return h;
       }(),
       0, damaged, "compressed pixels cannot run top-down"},
      {"table claimed beyond the file",
       [] {
         // The table really has 256 entries; the claim of 300 is above the 2^8 = 256 values a
         // pixel can take.
         Header h = indexed(8, 0, 256);
         h.colours = 300;
         return h;
       }(),
       0, damaged,
       "its colour table claims 300 colours, more than 8-bit pixels can use"},
      {"pixels inside the headers", with([](Header* h) { h->offset = 20; }), 0,
       damaged,
       "its pixel data starts at byte 20, inside its headers or colour table"},
      {"pixels past the end", with([](Header* h) { h->offset = 1000; }), 0,
       damaged, "its pixel data starts at byte 1000, past the end of the file"},
      {"pixels cut short", with([](Header* h) { h->pixel_bytes = 10; }), 0,
       damaged, "its pixel data is truncated (10 of 16 bytes)"},
      {"too wide", with([](Header* h) {
         // One column over the limit of 65535. The 8 pixel bytes are far too few for it, so the
         // case also shows that the size is reported ahead of the missing data.
         h->width = 65536;
         h->pixel_bytes = 8;
       }),
       0, too_large, ""},
      {"64-bit", with([](Header* h) { h->bits = 64; }), 0, refused,
       "is a 64-bit bitmap"},
      {"JPEG inside", with([](Header* h) { h->compression = 4; }), 0, refused,
       "holds a JPEG image"},
      {"PNG inside", with([](Header* h) { h->compression = 5; }), 0, refused,
       "holds a PNG image"},
      {"OS/2 Huffman",
       [] {
         // With a 64-byte header, compression 3 is Huffman coding rather than colour masks, and 4
         // in the next case is run-length coding rather than JPEG.
         Header h = indexed(1, 3, 2);
         h.info_size = 64;
         return h;
       }(),
       0, refused, "is compressed with OS/2's Huffman 1-D coding"},
      {"OS/2 24-bit RLE", with([](Header* h) {
         h->info_size = 64;
         h->compression = 4;
       }),
       0, refused, "is 24-bit run-length compressed"},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message;
    BitmapFormat format;
    const int status = check(c.header, c.cut_to, &message, &format);
    // Each kind has its own sentence around why, so the texts in the table are fragments that must
    // fit it.
    switch (c.refusal) {
      case damaged:
        EXPECT_EQ(status, 2);
        EXPECT_EQ(message,
                  std::string("x.bmp is a damaged bitmap: ") + c.why + ".");
        break;
      case refused:
        EXPECT_EQ(status, 2);
        EXPECT_EQ(
            message,
            std::string("x.bmp ") + c.why +
                ", which cannot be read correctly; save it as a 24-bit bitmap.");
        break;
      case too_large:
        EXPECT_EQ(status, 1);
        EXPECT_EQ(
            message,
            "Image is too large for a sprite file (at most 65535 x 65535 pixels).");
        break;
    }
  }
}

struct ReaderCase {
  const char* what;
  Header header;
  BitmapReader reader;
  BitmapCoding coding;
  int colours;
};

TEST(BitmapGuard, ChoosesTheReaderForWhatItLetsThrough) {
  // The indexed cases leave the header's colour count at 0, which stands for a full table: 256 at
  // 8 bits, 4 at 2 bits. A count of 16 at 8 bits moves the file from the library to the tool.
  const ReaderCase cases[] = {
      {"24-bit", Header(), read_by_library, bgr_pixels, 0},
      {"8-bit, full table", indexed(8, 0, 256), read_by_library, indexed_pixels,
       256},
      {"8-bit, 16 colours", with([](Header* h) {
         h->bits = 8;
         h->colours = 16;
         h->table_entries = 16;
       }),
       read_by_tool, indexed_pixels, 16},
      {"2-bit", indexed(2, 0, 4), read_by_tool, indexed_pixels, 4},
      {"16-bit", with([](Header* h) { h->bits = 16; }), read_by_tool,
       masked_pixels, 0},
      {"32-bit, usual masks", masked(32, 0xFF0000, 0xFF00, 0xFF),
       read_by_library, masked_pixels, 0},
      {"32-bit, 10-bit masks", masked(32, 0x3FF00000, 0xFFC00, 0x3FF),
       read_by_tool, masked_pixels, 0},
      {"RLE8", indexed(8, 1, 256), read_by_tool, rle8_pixels, 256},
      {"OS/2 1.x", with([](Header* h) { h->info_size = 12; }), read_by_tool,
       bgr_pixels, 0},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message;
    BitmapFormat format;
    // Stops at the first file refused, since its format would not be worth comparing.
    ASSERT_EQ(check(c.header, 0, &message, &format), 0) << message;
    EXPECT_TRUE(format.is_bitmap);
    EXPECT_EQ(format.reader, c.reader);
    EXPECT_EQ(format.coding, c.coding);
    EXPECT_EQ(format.colours, c.colours);
    EXPECT_EQ(format.width, 2);
    EXPECT_EQ(format.height, 2);
  }
}

}  // namespace
