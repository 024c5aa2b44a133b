#ifndef QUORVEL_SYSTEM_LINES_H_
#define QUORVEL_SYSTEM_LINES_H_

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

// Every line the programs print on standard error, and every part a line is
// made of, each one literal that a search finds whole. "{}" stands for a
// value that fill_line puts in, in order: a file's name, a number, or a part
// from below. A new line goes here, under its program, and the code that
// finds the failure fills it in and hands it back (hand_back); only the
// program's top prints it.
//
// The manual pages and the README quote these; the tests compare them byte
// for byte. The help texts, which go to standard output, stay with their
// programs (app/help.cc, view/main.cc).

// The prefixes of the error lines (print_error_line).
inline constexpr char quorvel_prefix[] = "Quorvel.exe ERROR: ";
inline constexpr char quorvel_view_prefix[] = "quorvel-view ERROR: ";

// quorvel: the argument.
inline constexpr char line_unknown_argument[] =
    "Unknown argument(s). See \"QUORVEL help\" for help.";
inline constexpr char line_invalid_format[] =
    "The given file has invalid format. See \"QUORVEL help\" for help.";

// quorvel: the sprite file.
inline constexpr char line_output_not_opened[] =
    "Output file cannot be written. Check permissions in the folder.";
inline constexpr char line_output_incomplete[] =
    "Output file could not be written completely.";
inline constexpr char line_too_large[] =
    "Image is too large for a sprite file (at most 65535 x 65535 pixels).";
inline constexpr char line_no_memory_to_convert[] =
    "Not enough memory to convert the image.";
inline constexpr char line_conversion_failed[] =
    "The conversion failed unexpectedly.";

// Reading an image (input/): which file may be read.
inline constexpr char line_only_local_files[] =
    "Only local files can be converted.";
inline constexpr char line_not_regular_file[] = "{} is not a regular file.";
inline constexpr char line_kind_not_converted[] =
    "{} is a kind of image that is not converted.";
inline constexpr char line_not_a_bitmap[] = "{} is not a bitmap.";
inline constexpr char line_not_an_image[] =
    "{} is not an image that can be converted: save it as a bitmap, PNG, JPEG, GIF, TIFF or PNM file.";
inline constexpr char line_no_work_folder[] =
    "No temporary folder can be made: check the system's temporary folder (TMPDIR, TEMP).";
inline constexpr char line_cannot_read[] = "{} cannot be read.";
inline constexpr char line_library_failed[] = "The image cannot be read: {}";

// A file found damaged: its name, its kind ("bitmap", "image" for a netpbm
// file, "gzip file") and one of the damage_ parts below.
inline constexpr char line_damaged[] = "{} is a damaged {}: {}.";
// A valid bitmap that nothing here reads: its name and one of the refused_
// parts below.
inline constexpr char line_bitmap_refused[] =
    "{} {}, which cannot be read correctly; save it as a 24-bit bitmap.";

// A bitmap's headers.
inline constexpr char damage_bitmap_headers_cut[] =
    "the file ends inside its headers";
inline constexpr char damage_header_size[] =
    "its header size of {} bytes is not a bitmap's";
inline constexpr char damage_size[] = "its size is {} x {} pixels";
inline constexpr char damage_planes[] = "it has {} colour planes, not 1";
inline constexpr char damage_depth[] =
    "{} bits per pixel is not a bitmap depth";
inline constexpr char damage_masks_depth[] =
    "colour masks do not go with {}-bit pixels";
inline constexpr char damage_mask_broken[] =
    "its {} mask {} is not one unbroken run of bits";
inline constexpr char damage_mask_too_wide[] =
    "its {} mask {} does not fit 16-bit pixels";
inline constexpr char damage_run_length_depth[] =
    "{}-bit run-length compression does not go with {}-bit pixels";
inline constexpr char damage_compression[] =
    "its compression type {} is unknown";
inline constexpr char damage_compressed_top_down[] =
    "compressed pixels cannot run top-down";
inline constexpr char damage_table_too_long[] =
    "its colour table claims {} colours, more than {}-bit pixels can use";
inline constexpr char damage_data_in_headers[] =
    "its pixel data starts at byte {}, inside its headers or colour table";
inline constexpr char damage_data_past_end[] =
    "its pixel data starts at byte {}, past the end of the file";
inline constexpr char damage_data_short[] =
    "its pixel data is truncated ({} of {} bytes)";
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
inline constexpr char damage_beyond_table[] =
    "its pixel at row {}, column {} (counted from 0 at the top left) uses colour {}, beyond its table of {} colours";

// A netpbm file's header.
inline constexpr char damage_pnm_header_cut[] =
    "the file ends inside its header";
inline constexpr char damage_pnm_not_number[] =
    "its header holds something that is not a number";
inline constexpr char damage_pnm_no_blank_end[] =
    "its header does not end with a blank";
inline constexpr char damage_pam_field[] = "its {} is not a number";
inline constexpr char damage_pam_line[] =
    "its header has a line that is not a PAM header's";
inline constexpr char damage_pam_missing[] = "its header has no {}";
inline constexpr char damage_pam_depth[] =
    "its depth of {} samples is not grey or colour";
inline constexpr char damage_pam_tuple_depth[] =
    "its tuple type {} does not have a depth of {}";
inline constexpr char damage_pam_tuple[] =
    "its tuple type {} is not one that can be converted";
inline constexpr char damage_pnm_magic[] =
    "its magic number P{} is not followed by a blank";
inline constexpr char damage_pnm_maxval[] =
    "its maxval of {} is not from 1 to 65535";
inline constexpr char damage_pnm_claims_more[] =
    "its header claims {} x {} pixels, more than the file holds";

// A netpbm file's pixels.
inline constexpr char damage_pnm_above_maxval[] =
    "its pixel at row {}, column {} (counted from 0 at the top left) has a sample of {}, above its maxval of {}";
inline constexpr char damage_pnm_data_cut[] =
    "its pixel data ends before its last pixel";
inline constexpr char damage_pnm_not_sample[] =
    "its pixel data holds a character that is not a sample";

// A gzipped file.
inline constexpr char damage_gzip_cut[] =
    "it ends before its compressed data does";
inline constexpr char damage_gzip_corrupt[] = "its compressed data is corrupt";
inline constexpr char line_not_gzip[] = "{} is not compressed with gzip.";
inline constexpr char line_gzip_too_much[] =
    "{} holds more than any image a sprite can come from.";
inline constexpr char line_gzip_no_room[] =
    "There is not enough disk space in {} to decompress {}: it needs more than {} MiB.";
inline constexpr char line_gzip_folder_unwritable[] =
    "{} cannot be decompressed: the temporary folder cannot be written.";
inline constexpr char line_gzip_disk_full[] =
    "{} cannot be decompressed: the temporary folder's disk is full.";

// ImageMagick.
inline constexpr char line_needs_imagemagick[] =
    "{} can only be read with ImageMagick: install it, or save the image as a bitmap.";
inline constexpr char line_converter_folder_unwritable[] =
    "{} cannot be converted: the temporary folder cannot be written.";
inline constexpr char line_converter_timed_out[] =
    "{} cannot be read: ImageMagick did not finish converting it within {} seconds.";
inline constexpr char line_converter_failed[] =
    "{} cannot be read: ImageMagick could not convert it.";
inline constexpr char line_converter_wrote_nothing[] =
    "{} cannot be read: ImageMagick wrote no picture.";

// quorvel-view: the arguments.
inline constexpr char line_view_usage[] =
    "usage: quorvel-view SPRITE.spr [PICTURE.png | PICTURE.bmp] [--cell WxH] [--flat] [--console classic|campbell]";
inline constexpr char line_bad_cell[] =
    "--cell takes a size such as 8x16 (1 to 256 pixels a side). {}";
inline constexpr char line_bad_console[] =
    "--console takes classic or campbell. {}";
inline constexpr char line_console_for_pictures[] =
    "--console is for a PNG or a bitmap. {}";
inline constexpr char line_unknown_option[] = "Unknown option {}. {}";
inline constexpr char line_picture_name[] =
    "{}: the picture's name must end in .png or .bmp.";
inline constexpr char line_options_for_png[] =
    "--flat and --cell are for a PNG. {}";
inline constexpr char line_picture_is_source_bitmap[] =
    "{} is the picture {} was made from: write the bitmap to edit under another name, such as {}.";
inline constexpr char line_picture_is_source_png[] =
    "{} is the picture {} was made from: write the PNG under another name, such as {}.";
inline constexpr char line_picture_is_sprite[] =
    "{} is the sprite itself: give the picture a name of its own.";

// quorvel-view: reading the sprite.
inline constexpr char line_cannot_read_because[] = "{} cannot be read: {}.";
inline constexpr char line_sprite_one_byte[] =
    "{} is too short for a sprite: it has 1 byte, and a sprite's header alone has 4.";
inline constexpr char line_sprite_too_short[] =
    "{} is too short for a sprite: it has {} bytes, and a sprite's header alone has 4.";
inline constexpr char line_bitmap_not_sprite[] =
    "{} is a bitmap, not a sprite: convert it with quorvel first.";
inline constexpr char line_sprite_cut_short[] =
    "{} is cut short: its header says {} x {} cells, which take {} bytes, but it has {}.";
inline constexpr char line_sprite_left_over[] =
    "{} has {} bytes left over after its {} x {} cells.";
inline constexpr char line_not_a_sprite[] =
    "{} is not a sprite: its cell at row {}, column {} (counted from 0 at the top left) is not a shade glyph, \"%\", an attribute and 0.";
inline constexpr char line_no_memory_to_show[] =
    "Not enough memory to show the sprite.";
inline constexpr char line_view_failed[] = "The sprite could not be shown: {}";

// quorvel-view: what it writes.
inline constexpr char line_stdout_failed[] =
    "The sprite could not be written to standard output.";
inline constexpr char line_png_too_large[] =
    "A PNG of {} x {} pixels is too large.";
inline constexpr char line_png_too_large_cells[] =
    "A PNG of {} x {} pixels is too large; use --flat or a smaller --cell.";
inline constexpr char line_no_memory_for_png[] =
    "Not enough memory to make the PNG.";
inline constexpr char line_bitmap_too_large[] =
    "A bitmap of {} x {} pixels is too large for the format (4 GB at most); write a PNG instead.";
inline constexpr char line_no_memory_for_bitmap[] =
    "Not enough memory to make the bitmap.";

// quorvel-fit.
inline constexpr char quorvel_fit_prefix[] = "quorvel-fit ERROR: ";
inline constexpr char line_fit_usage[] =
    "usage: quorvel-fit PICTURE OUTPUT [--width COLUMNS] [--height ROWS] [--cell WxH] [--dither none|diffusion] [--background RRGGBB] [--console classic|campbell]";
inline constexpr char line_bad_width[] =
    "--width takes a number of columns from 1 to 65535. {}";
inline constexpr char line_bad_height[] =
    "--height takes a number of rows from 1 to 65535. {}";
inline constexpr char line_bad_dither[] =
    "--dither takes none or diffusion. {}";
inline constexpr char line_bad_background[] =
    "--background takes a colour as RRGGBB, such as 000000. {}";
inline constexpr char line_output_name[] =
    "{}: the output's name must end in .spr or .bmp.";
inline constexpr char line_output_is_picture[] =
    "{} is the picture itself: give the output a name of its own.";
inline constexpr char line_no_pixels[] =
    "{} has no pixels: there is nothing to fit.";
inline constexpr char line_fit_too_large[] =
    "A sprite of {} x {} cells is more than a sprite file holds (65535 a side): give --width or --height, or both.";
inline constexpr char line_no_memory_to_fit[] =
    "Not enough memory to fit the picture.";
inline constexpr char line_fit_failed[] = "The picture could not be fitted: {}";

// quorvel-view and quorvel-fit: a picture or sprite not written, with the
// system's reason where it gave one (cannot_write_line).
inline constexpr char line_cannot_write[] = "{} cannot be written.";
inline constexpr char line_cannot_write_because[] = "{} cannot be written: {}.";

// quorvel-view: notes on a run that succeeds (print_line, no prefix).
inline constexpr char note_no_cells[] =
    "quorvel-view: {} has no cells: no picture was written.";
inline constexpr char note_cells_lost[] =
    "quorvel-view: {}: {} cells will not convert back to themselves, the first at row {}, column {} (counted from 0 at the top left): no colour gives them, so each takes the colour of the nearest cell that does.";
inline constexpr char note_cell_lost[] =
    "quorvel-view: {}: 1 cell will not convert back to itself, at row {}, column {} (counted from 0 at the top left): no colour gives it, so it takes the colour of the nearest cell that does.";
inline constexpr char note_columns_cut[] =
    "quorvel-view: {} is {} cells wide and the terminal {}: the last {} columns were left out. A PNG shows it whole (quorvel-view {} PICTURE.png).";
inline constexpr char note_column_cut[] =
    "quorvel-view: {} is {} cells wide and the terminal {}: the last 1 column was left out. A PNG shows it whole (quorvel-view {} PICTURE.png).";

// pattern with each "{}" replaced by the next of values; a value is put in
// as it is, never searched for "{}" itself.
std::string fill_pattern(const char* pattern, const std::string* values,
                         size_t count);

inline std::string line_value(const std::string& text) { return text; }
inline std::string line_value(const char* text) { return text; }
template <typename Number,
          typename = std::enable_if_t<std::is_integral<Number>::value>>
std::string line_value(Number number) {
  return std::to_string(number);
}

// The line pattern makes with values (names, numbers, parts) in its "{}".
template <typename... Values>
std::string fill_line(const char* pattern, const Values&... values) {
  const std::string filled[] = {std::string(), line_value(values)...};
  return fill_pattern(pattern, filled + 1, sizeof...(values));
}

// "<name> is a damaged <kind>: <what>."
inline std::string damaged_line(const std::string& name, const char* kind,
                                const std::string& what) {
  return fill_line(line_damaged, name, kind, what);
}

// "<name> cannot be written: <the system's reason>.", the reason an errno
// value (0 where the system gave none).
std::string cannot_write_line(const std::string& name, int reason);

// Sets *err to line and returns status: a failure worded where it is found,
// handed back to the program's top, which prints it.
inline int hand_back(std::string line, int status, std::string* err) {
  *err = std::move(line);
  return status;
}

#endif  // QUORVEL_SYSTEM_LINES_H_
