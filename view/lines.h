/*
 * Holds the fixed texts of the viewer: its error prefix, its usage, its refusals and the notes for
 * runs that succeed. Line<N> carries the number of {} places in its text, and fill_line is given
 * one value for each, so a change of wording has to keep N, the places and the arguments at the
 * calls in step.
 */
#ifndef QUORVEL_VIEW_LINES_H_
#define QUORVEL_VIEW_LINES_H_

#include "system/lines.h"

// What quorvel-view says.

// The prefix of its error lines (print_error_line).
inline constexpr char quorvel_view_prefix[] = "quorvel-view ERROR: ";

// The arguments.
// The usage, wrapped to 80 columns; the lines below put it after their own.
inline constexpr char line_view_usage[] =
    "usage: quorvel-view SPRITE.spr [PICTURE.png | PICTURE.bmp] [--cell WxH]\n"
    "         [--flat] [--console NAME] [--force]";
inline constexpr Line<1> line_frames_unreadable{
    "{} cannot be read as a frames file."};
// The place on the second line takes the usage, not a file name.
inline constexpr Line<1> line_view_files{
    "Give one sprite and at most one picture.\n{}"};
inline constexpr Line<1> line_picture_name{
    "{}: the picture's name must end in .png or .bmp."};
inline constexpr Line<1> line_options_for_png{
    "--flat and --cell are for a PNG.\n{}"};
inline constexpr Line<1> line_picture_is_sprite{
    "{} is the sprite itself: give the picture a name of its own."};

// What it writes, and a run that fails unexpectedly.
inline constexpr char line_stdout_failed[] =
    "The sprite could not be written to standard output.";
inline constexpr Line<2> line_png_too_large{
    "A PNG of {} x {} pixels is too large."};
// Used when the picture is not flat, since only then can a smaller cell bring the size down.
inline constexpr Line<2> line_png_too_large_cells{
    "A PNG of {} x {} pixels is too large; use --flat or a smaller --cell."};
inline constexpr char line_no_memory_for_png[] =
    "Not enough memory to make the PNG.";
inline constexpr Line<1> line_view_failed{"The sprite could not be shown: {}"};

// Notes on a run that succeeds (print_line, no prefix).
inline constexpr Line<1> note_no_cells{
    "quorvel-view: {} has no cells: no picture was written."};
inline constexpr Line<4> note_cells_lost{
    "quorvel-view: {}: {} cells will not convert back to themselves, the first at row {}, column {} (counted from 0 at the top left): no colour gives them, so each takes the colour of the nearest cell that does."};
// The singular has no place for the count: its arguments are picture, row and column.
inline constexpr Line<3> note_cell_lost{
    "quorvel-view: {}: 1 cell will not convert back to itself, at row {}, column {} (counted from 0 at the top left): no colour gives it, so it takes the colour of the nearest cell that does."};
// A sprite 100 cells wide on 80 columns fills the three numbers with 100, 80 and 20; the sprite's
// name goes in first and last.
inline constexpr Line<5> note_columns_cut{
    "quorvel-view: {} is {} cells wide and the terminal {}: the last {} columns were left out. A PNG shows it whole (quorvel-view {} PICTURE.png)."};
inline constexpr Line<4> note_column_cut{
    "quorvel-view: {} is {} cells wide and the terminal {}: the last 1 column was left out. A PNG shows it whole (quorvel-view {} PICTURE.png)."};

#endif  // QUORVEL_VIEW_LINES_H_
