/*
 * Keeps the messages about images that cannot be read as compile-time text, plus one function that
 * picks between two of them. Text with nothing to fill in is a plain char array; text with {}
 * places is a Line<N>, where N is the number of places, so a rewording that adds or drops a place
 * must change N and the code that fills it. The damage_ and refused_ parts have no full stop,
 * since they are set inside another line.
 */
#ifndef QUORVEL_INPUT_LINES_H_
#define QUORVEL_INPUT_LINES_H_

#include "input/side_limit.h"
#include "system/lines.h"

// What reading an image says, for every program: the line itself, or for a
// damaged file the damage_ part of line_damaged (system/lines.h).

// The image as a whole.
inline constexpr char line_too_large[] =
    "Image is too large for a sprite file (at most 65535 x 65535 pixels).";
// The limits are written out in these two texts, not taken from a constant, so a changed limit
// needs its text changed too.
inline constexpr char line_picture_too_large[] =
    "Image is too large (at most 16777216 pixels a side).";
// The line for an image with a side over max_side.
inline const char* too_large_line(int max_side) {
  // Any limit other than max_sprite_side gets the 16777216 text, so a third limit would need a
  // text of its own here.
  return max_side == max_sprite_side ? line_too_large : line_picture_too_large;
}
inline constexpr char line_no_memory_to_convert[] =
    "Not enough memory to convert the image.";

// Which file may be read.
inline constexpr char line_only_local_files[] =
    "Only local files can be converted.";
inline constexpr Line<1> line_kind_not_converted{
    "{} is a kind of image that is not converted."};
inline constexpr Line<1> line_not_a_bitmap{"{} is not a bitmap."};
inline constexpr Line<1> line_not_an_image{
    "{} is not an image that can be converted: save it as a bitmap, PNG, JPEG, GIF, TIFF or PNM file."};
inline constexpr char line_no_work_folder[] =
    "No temporary folder can be made: check the system's temporary folder (TMPDIR, TEMP).";
// Goes with library_failed_silently, where read_with_library hands the library's message back in
// *words. After library_failed_and_said the library has already reported the failure, and this
// line would repeat it.
inline constexpr Line<1> line_library_failed{"The image cannot be read: {}"};

// A valid bitmap that nothing here reads: its name and one of the refused_
// parts below.
inline constexpr Line<2> line_bitmap_refused{
    "{} {}, which cannot be read correctly; save it as a 24-bit bitmap."};

// A bitmap's headers.
inline constexpr char damage_bitmap_headers_cut[] =
    "the file ends inside its headers";
inline constexpr Line<1> damage_header_size{
    "its header size of {} bytes is not a bitmap's"};
inline constexpr Line<2> damage_size{"its size is {} x {} pixels"};
inline constexpr Line<1> damage_planes{"it has {} colour planes, not 1"};
inline constexpr Line<1> damage_depth{
    "{} bits per pixel is not a bitmap depth"};
inline constexpr Line<1> damage_masks_depth{
    "colour masks do not go with {}-bit pixels"};
// The mask's colour comes first, its value second. 0x7C00 is one run of five bits; 0x7A00 has a
// gap at bit 10 and is broken.
inline constexpr Line<2> damage_mask_broken{
    "its {} mask {} is not one unbroken run of bits"};
// Differs from a broken mask: 0x1F0000 is one unbroken run, but it lies in bits 16 to 20, and a
// 16-bit pixel ends at bit 15.
inline constexpr Line<2> damage_mask_too_wide{
    "its {} mask {} does not fit 16-bit pixels"};
inline constexpr Line<2> damage_run_length_depth{
    "{}-bit run-length compression does not go with {}-bit pixels"};
inline constexpr Line<1> damage_compression{
    "its compression type {} is unknown"};
inline constexpr char damage_compressed_top_down[] =
    "compressed pixels cannot run top-down";
// Pixels of n bits can tell 2 to the n colours apart, so a table of 300 is too long for 8-bit
// pixels, which stop at 256.
inline constexpr Line<2> damage_table_too_long{
    "its colour table claims {} colours, more than {}-bit pixels can use"};
// With 14 bytes of file header, 40 of info header and 256 table entries of 4 bytes, pixels can
// start at byte 1078 at the earliest; byte 1000 would lie in the table.
inline constexpr Line<1> damage_data_in_headers{
    "its pixel data starts at byte {}, inside its headers or colour table"};
inline constexpr Line<1> damage_data_past_end{
    "its pixel data starts at byte {}, past the end of the file"};
// Bytes present come first, bytes needed second. Bitmap rows are padded to 4 bytes: 10 x 10 pixels
// at 24 bits need 10 rows of 32 bytes, so 320, not 300.
inline constexpr Line<2> damage_data_short{
    "its pixel data is truncated ({} of {} bytes)"};
// Each refused_ part follows the file's name in line_bitmap_refused, so it must begin with a verb:
// "x.bmp is a 64-bit bitmap, which cannot be read correctly".
inline constexpr char refused_64_bits[] = "is a 64-bit bitmap";
inline constexpr char refused_huffman[] =
    "is compressed with OS/2's Huffman 1-D coding";
inline constexpr char refused_run_length_24[] =
    "is 24-bit run-length compressed";
inline constexpr char refused_jpeg[] = "holds a JPEG image";
inline constexpr char refused_png[] = "holds a PNG image";

// A bitmap's pixels.
inline constexpr char damage_data_truncated[] = "its pixel data is truncated";
inline constexpr char damage_run_lengths_truncated[] =
    "its compressed pixel data is truncated";
inline constexpr char damage_past_last_row[] =
    "its pixel data goes on past the last row";
// Colours count from 0, so colour 16 is the first beyond a table of 16. The row counts from the
// top: in a bottom-up bitmap 10 rows high, the first row stored is row 9.
inline constexpr Line<4> damage_beyond_table{
    "its pixel at row {}, column {} (counted from 0 at the top left) uses colour {}, beyond its table of {} colours"};

// A netpbm file's header.
inline constexpr char damage_pnm_header_cut[] =
    "the file ends inside its header";
inline constexpr char damage_pnm_not_number[] =
    "its header holds something that is not a number";
inline constexpr char damage_pnm_no_blank_end[] =
    "its header does not end with a blank";
inline constexpr Line<1> damage_pam_field{"its {} is not a number"};
inline constexpr char damage_pam_line[] =
    "its header has a line that is not a PAM header's";
inline constexpr Line<1> damage_pam_missing{"its header has no {}"};
inline constexpr Line<1> damage_pam_depth{
    "its depth of {} samples is not grey or colour"};
// For a tuple type that disagrees with the depth, such as RGB with a depth of 4; damage_pam_tuple
// is for a type that is not converted at all.
inline constexpr Line<2> damage_pam_tuple_depth{
    "its tuple type {} does not have a depth of {}"};
inline constexpr Line<1> damage_pam_tuple{
    "its tuple type {} is not one that can be converted"};
inline constexpr Line<1> damage_pnm_magic{
    "its magic number P{} is not followed by a blank"};
inline constexpr Line<1> damage_pnm_maxval{
    "its maxval of {} is not from 1 to 65535"};
inline constexpr Line<2> damage_pnm_claims_more{
    "its header claims {} x {} pixels, more than the file holds"};

// A netpbm file's pixels.
inline constexpr Line<4> damage_pnm_above_maxval{
    "its pixel at row {}, column {} (counted from 0 at the top left) has a sample of {}, above its maxval of {}"};
inline constexpr char damage_pnm_data_cut[] =
    "its pixel data ends before its last pixel";
inline constexpr char damage_pnm_not_sample[] =
    "its pixel data holds a character that is not a sample";

// A gzipped file.
inline constexpr char damage_gzip_cut[] =
    "it ends before its compressed data does";
inline constexpr char damage_gzip_corrupt[] = "its compressed data is corrupt";
inline constexpr Line<1> line_not_gzip{"{} is not compressed with gzip."};
inline constexpr Line<1> line_gzip_too_much{
    "{} holds more than any image a sprite can come from."};
inline constexpr Line<3> line_gzip_no_room{
    "There is not enough disk space in {} to decompress {}: it needs more than {} MiB."};
inline constexpr Line<1> line_gzip_folder_unwritable{
    "{} cannot be decompressed: the temporary folder cannot be written."};
inline constexpr Line<1> line_stream_folder_unwritable{
    "{} cannot be read: the temporary folder cannot be written."};
inline constexpr Line<3> line_stream_no_room{
    "There is not enough disk space in {} to hold what {} gives: it needs more than {} MiB."};
inline constexpr Line<1> line_stream_disk_full{
    "{} cannot be read: the temporary folder's disk is full."};
inline constexpr char line_stream_terminal[] =
    "Standard input is a terminal: pipe a picture into it, or give the picture's name.";
// Takes the place of a file's name in lines such as line_not_a_bitmap, and has a capital because
// it then begins the sentence.
inline constexpr char name_standard_input[] = "Standard input";
inline constexpr Line<1> line_gzip_disk_full{
    "{} cannot be decompressed: the temporary folder's disk is full."};

// A PNG, JPEG or GIF that its decoder finds damaged: line_damaged with one
// of these kinds, and the decoder's own words or one of the parts below.
inline constexpr char kind_png[] = "PNG image";
inline constexpr char kind_jpeg[] = "JPEG image";
inline constexpr char kind_gif[] = "GIF image";
inline constexpr Line<1> line_frames_not_gif{
    "{} is not a GIF: --frames is for the frames of a GIF's animation."};
inline constexpr char damage_picture_cut[] =
    "the file ends before its image does";
inline constexpr char damage_gif_no_image[] = "it holds no image";
inline constexpr char damage_gif_no_colours[] = "it has no colour table";
inline constexpr Line<2> damage_gif_colour{
    "its first image uses colour {}, beyond its table of {} colours"};
inline constexpr Line<1> damage_png_chunk{
    "its transparency chunk cannot be used ({})"};
// The place takes the limit, not the number of scans found. Each scan of a progressive JPEG goes
// over the picture again, so a small file with thousands of them could take very long to decode.
inline constexpr Line<1> damage_jpeg_scans{
    "it holds more than {} scans, more than any encoder writes"};

// ImageMagick.
inline constexpr Line<1> line_needs_imagemagick{
    "{} can only be read with ImageMagick: install it, or save the image as a bitmap."};
inline constexpr Line<1> line_converter_folder_unwritable{
    "{} cannot be converted: the temporary folder cannot be written."};
inline constexpr Line<2> line_converter_timed_out{
    "{} cannot be read: ImageMagick did not finish converting it within {} seconds."};
inline constexpr Line<1> line_converter_failed{
    "{} cannot be read: ImageMagick could not convert it."};
inline constexpr Line<1> line_converter_wrote_nothing{
    "{} cannot be read: ImageMagick wrote no picture."};

#endif  // QUORVEL_INPUT_LINES_H_
