/*
 * Holds the texts that programs working with cells print or write, apart from the code that picks
 * them. A Line<N> has N places marked {}, which fill_line fills with its arguments in order, so
 * new wording must keep the number and order of its places in step with the callers. The plain
 * char arrays have no places: the table_ ones go in as the reason that ends line_table_bad_line,
 * and the kind_ ones as what line_picture_not_sprite says a file is.
 */
#ifndef QUORVEL_CELLS_LINES_H_
#define QUORVEL_CELLS_LINES_H_

#include "system/lines.h"

// What every program that reads or writes cells says.

// The options of quorvel-view and quorvel-fit that name a console or a
// cell's size.
inline constexpr Line<1> line_bad_cell{
    "--cell takes a size such as 8x16 (1 to 256 pixels a side).\n{}"};
// A colour scheme file --console names.
inline constexpr Line<2> line_scheme_unreadable{
    "{} cannot be read as a colour scheme: {}."};
inline constexpr Line<1> line_scheme_too_large{
    "{} is too large for a colour scheme file."};
inline constexpr Line<2> line_scheme_not_json{
    "{} is not a colour scheme file: its JSON is broken at byte {}."};
inline constexpr Line<1> line_scheme_none{
    "{} holds no colour scheme: give a scheme's JSON, as Windows Terminal keeps one, or its settings.json."};
// The last two places spell out an example of what to type, a file and a scheme's name joined by a
// colon.
inline constexpr Line<4> line_scheme_choose{
    "{} holds {} colour schemes: name one after the file, as in {}:{}."};
inline constexpr Line<3> line_scheme_not_found{
    "{} has no colour scheme named {}: it has {}."};
inline constexpr Line<2> line_scheme_missing{
    "{}: its colour scheme has no \"{}\" colour."};
inline constexpr Line<3> line_scheme_bad_colour{
    "{}: its colour scheme's \"{}\" is {}, not a colour such as \"#0C0C0C\"."};
// A looks table --console names (cells/looks_table.h).
inline constexpr Line<3> line_table_bad_line{"{} line {}: {}."};
// Quotes looks_table_first_line, so the two have to change together.
inline constexpr char table_not_first[] =
    "a looks table starts with the line \"quorvel looks table\"";
inline constexpr char table_bad_colour[] =
    "a colour line is \"colour\", a number from 0 to 15 and RRGGBB";
// A repeat is refused even when both lines agree, so no line silently overrides an earlier one.
inline constexpr char table_colour_again[] = "this colour is given twice";
inline constexpr char table_bad_cell[] =
    "a cell line is \"cell\", the cell's number, its background and foreground (0 to 15), its glyph and three codes from 0 to 255";
// Cell 0 is background 0, foreground 0 and light, so a line starting "cell 0 1 0 light" gets this.
inline constexpr char table_cell_not_its_own[] =
    "the cell's colours or glyph are not those of its number";
inline constexpr char table_cell_again[] = "this cell is given twice";
// A # opens a comment only at the start of a line: "colour 0 0C0C0C # black" has five words and
// gets table_bad_colour instead.
inline constexpr char table_unknown_line[] =
    "a line is a colour, a cell, or a comment after #";
inline constexpr Line<1> line_table_with_model{
    "{} is a looks table, measured as the console draws its shades: give it without +direct2d."};
inline constexpr Line<2> line_table_no_colour{
    "{} has no line for colour {}: a looks table gives all sixteen."};
// The 1,024 is spelled out here, while the reader counts to cell_count: both must agree.
inline constexpr Line<2> line_table_no_cell{
    "{} has no line for cell {}: a looks table gives all 1,024."};
inline constexpr Line<1> line_bad_console{
    "--console takes classic, campbell, a Windows Terminal scheme's name such as one-half-dark, a colour scheme file or a looks table.\n{}"};

// An animation's frames file (cells/frames_file.h).
// Its first line, which for /f skips.
inline constexpr Line<2> line_frames_header{
    "; quorvel frames: played {} times (0 for ever), {} frames, then a line a frame: its sprite and its delay in milliseconds\n"};
inline constexpr Line<3> line_frames_bad_line{"{} line {}: {}."};
// The quoted opening repeats frames_file_mark and the start of line_frames_header, so all three
// change together.
inline constexpr char frames_not_first[] =
    "a frames file starts with \"; quorvel frames: played N times\", as quorvel-fit --frames writes it";
inline constexpr char frames_bad_frame[] =
    "a frame's line is its sprite's name and its delay in milliseconds";
inline constexpr char frames_name_elsewhere[] =
    "a frame's sprite is named as it lies beside the file, with no folder";
inline constexpr Line<1> line_frames_none{"{} lists no frames."};

// Reading a sprite file (cells/sprite_reader.h).
inline constexpr Line<1> line_sprite_one_byte{
    "{} is too short for a sprite: it has 1 byte, and a sprite's header alone has 4."};
// For 0, 2 or 3 bytes; a single byte has its own line for the singular.
inline constexpr Line<2> line_sprite_too_short{
    "{} is too short for a sprite: it has {} bytes, and a sprite's header alone has 4."};
// A picture given where a sprite is wanted: its name and what it is.
inline constexpr Line<2> line_picture_not_sprite{
    "{} is {}, not a sprite: quorvel-fit makes a sprite of it."};
// Each kind brings its own article, since it lands in the middle of "{} is {}, not a sprite".
inline constexpr char kind_png_picture[] = "a PNG picture";
inline constexpr char kind_jpeg_picture[] = "a JPEG picture";
inline constexpr char kind_gif_picture[] = "a GIF picture";
inline constexpr char kind_tiff_picture[] = "a TIFF picture";
inline constexpr char kind_netpbm_picture[] = "a netpbm picture";
inline constexpr char kind_gzipped_picture[] = "a gzipped picture";
// Chosen only when the size does not fit a sprite's header, so a sprite whose first bytes happen
// to read "BM" still opens.
inline constexpr Line<1> line_bitmap_not_sprite{
    "{} is a bitmap, not a sprite: convert it with quorvel first."};
// A header of 10 x 5 cells takes 4 + 4 x 50 = 204 bytes, so a file of 200 gets this line with 204
// and then 200.
inline constexpr Line<5> line_sprite_cut_short{
    "{} is cut short: its header says {} x {} cells, which take {} bytes, but it has {}."};
// The first number is the surplus, not the file's size: 210 bytes for 10 x 5 cells leave 6 over.
inline constexpr Line<4> line_sprite_left_over{
    "{} has {} bytes left over after its {} x {} cells."};
// Row comes before column, the reverse of the width and height order in the lines above.
inline constexpr Line<3> line_not_a_sprite{
    "{} is not a sprite: its cell at row {}, column {} (counted from 0 at the top left) is not a shade glyph, \"%\", an attribute and 0."};
inline constexpr char line_no_memory_to_show[] =
    "Not enough memory to show the sprite.";

// The bitmap of cells (cells/cell_bitmap.h).
inline constexpr Line<2> line_bitmap_too_large{
    "A bitmap of {} x {} pixels is too large for the format (4 GB at most); write a PNG instead."};
inline constexpr char line_no_memory_for_bitmap[] =
    "Not enough memory to make the bitmap.";

#endif  // QUORVEL_CELLS_LINES_H_
