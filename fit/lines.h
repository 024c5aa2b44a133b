/*
 * Holds the texts quorvel-fit prints, apart from the code that chooses and fills them. In a
 * Line<N>, N is the number of {} in the text, so a place added or removed needs a new N and a
 * change wherever the line is filled. Places are filled in order, so rewording must keep that
 * order too. Where an argument is wrong, a last {} on a line of its own takes the usage. Plain
 * arrays are whole messages or fragments that go into another line's place.
 */
#ifndef QUORVEL_FIT_LINES_H_
#define QUORVEL_FIT_LINES_H_

#include "system/lines.h"

// What quorvel-fit says.

// The prefix of its error lines (print_error_line).
inline constexpr char quorvel_fit_prefix[] = "quorvel-fit ERROR: ";

// The arguments.
// The usage, wrapped to 80 columns; the lines below put it after their own.
inline constexpr char line_fit_usage[] =
    "usage: quorvel-fit PICTURE... [FOLDER | OUTPUT.spr | OUTPUT.bmp]\n"
    "         [--width COLUMNS] [--height ROWS] [--cell WxH]\n"
    "         [--dither none|diffusion] [--dither-intensity 0-1] [--bitmap-cells]\n"
    "         [--background RRGGBB] [--console NAME] [--tiles WxH]\n"
    "         [--tile-margin N] [--tile-spacing N] [--empty-tiles] [--frames]\n"
    "         [--force]\n"
    "       quorvel-fit --chart FOLDER [--force]\n"
    "       quorvel-fit --read-chart SCREENSHOT... LOOKS.txt [--force]";
inline constexpr Line<1> line_fit_files{"Give a picture, or several.\n{}"};
// The last two places stand in a command the user can copy, whose final dot is the current folder.
inline constexpr Line<3> line_fit_two_ways{
    "{} is a picture that is there already, so it is not taken for the output: give a folder last to convert both pictures (quorvel-fit {} {} .), or remove it first to write it again."};
// A run of many: a line that does not name its picture, after its name.
inline constexpr Line<2> line_of_picture{"{}: {}"};
inline constexpr Line<1> line_output_taken{
    "{} is written by another picture of this run: give a folder for each, or rename one of the pictures."};
// Zero is refused because fit_size reads 0 as no width asked for, and would then work one out from
// the picture.
inline constexpr Line<1> line_bad_width{
    "--width takes a number of columns from 1 to 65535.\n{}"};
inline constexpr Line<1> line_bad_height{
    "--height takes a number of rows from 1 to 65535.\n{}"};
inline constexpr Line<1> line_bad_dither{
    "--dither takes none or diffusion.\n{}"};
// At 0 nothing of what a look misses is passed on to other pixels, at 1 all of it; the example is
// the default in Diffusion.
inline constexpr Line<1> line_bad_intensity{
    "--dither-intensity takes a number from 0 to 1, such as 0.75.\n{}"};
inline constexpr Line<1> line_intensity_for_diffusion{
    "--dither-intensity is for --dither diffusion.\n{}"};
inline constexpr Line<1> line_bad_background{
    "--background takes a colour such as 000000 or #000000.\n{}"};
inline constexpr Line<1> line_output_name{
    "{}: the output's name must end in .spr or .bmp."};
inline constexpr Line<1> line_stream_needs_output{
    "Give the output's name after {}: a picture that comes through a pipe has no name to put its sprite beside."};
inline constexpr Line<1> line_output_is_picture{
    "{} is the picture itself: give the output a name of its own."};

// The picture, and a run that fails unexpectedly.
inline constexpr Line<1> line_no_pixels{
    "{} has no pixels: there is nothing to fit."};
// A size that cannot be had, for the option the user gave.
inline constexpr Line<2> line_fit_too_large_width{
    "A sprite of {} x {} cells is more than a sprite file holds (65535 a side): give a smaller --width, or a --height too."};
// With --height alone the columns follow from the picture's proportions, so a modest height can
// still be too much: a picture of 10000 x 10 pixels at 100 rows, in cells of 8 x 16, asks for 100
// x 1000 x 2 = 200000 columns.
inline constexpr Line<2> line_fit_too_large_height{
    "A sprite of {} x {} cells is more than a sprite file holds (65535 a side): give a smaller --height, or a --width too."};
// A bitmap's header keeps the file's size in 32 bits, hence the limit. It counts bytes rather than
// cells a side, so a sprite within 65535 a side can still be too large as a bitmap.
inline constexpr Line<2> line_fit_bitmap_too_large{
    "A bitmap of {} x {} cells is more than a bitmap file holds (4 GB): give a smaller --width or --height, or write a .spr."};
// The third place takes the amount together with its unit, as the text gives none.
inline constexpr Line<3> line_fit_no_memory{
    "A sprite of {} x {} cells needs about {} of memory, more than this machine has free for it: give a smaller --width or --height."};
inline constexpr char line_no_memory_to_fit[] =
    "Not enough memory to fit the picture.";
// The reason reads on after the colon, so it starts in lower case and has no full stop, as the
// text below does.
inline constexpr Line<1> line_fit_failed{"The picture could not be fitted: {}"};
// What the choosers say of a picture of another layout (a fault of the
// program's, in line_fit_failed).
inline constexpr char damage_layout_not_apart[] =
    "its resized pixels are not 8-bit planes apart";

// A run of many pictures: how far it has come, on a terminal.
inline constexpr Line<3> line_progress{"quorvel-fit: {} of {} done, at {}"};

// A sheet of tiles (--tiles).
inline constexpr Line<1> line_bad_tiles{
    "--tiles takes a tile's size in pixels such as 16x16 (1 to 65535 a side).\n{}"};
// Zero is a valid margin or spacing, for tiles that start at the edge or touch, though a tile's
// own side must be at least 1.
inline constexpr Line<1> line_bad_tile_margin{
    "--tile-margin takes a number of pixels from 0 to 65535.\n{}"};
inline constexpr Line<1> line_bad_tile_spacing{
    "--tile-spacing takes a number of pixels from 0 to 65535.\n{}"};
inline constexpr Line<1> line_tile_options_alone{
    "--tile-margin, --tile-spacing and --empty-tiles are for --tiles.\n{}"};
// The places are the picture, its width and height, the tile's width and height, the margin and
// the spacing. Six of them are numbers, so two swapped would still read as a proper sentence.
inline constexpr Line<7> line_tiles_uneven{
    "{} is {} x {} pixels, which tiles of {} x {} with a margin of {} and a spacing of {} do not fill evenly: give the sheet's own tile size, margin and spacing."};
// Some orientations swap width and height, so that a tile of 16 x 8 as shown lies 8 x 16 in the
// stored pixels, and a tile size alone does not say which is meant.
inline constexpr Line<1> line_tiles_turned{
    "{} is turned by its EXIF orientation: cut its tiles from a picture stored as it is shown."};
inline constexpr Line<4> note_tiles_clear{
    "{}: {} wholly clear tiles left out, the first at row {}, column {} (--empty-tiles keeps them)."};
// The singular has a text of its own and drops the count, so it takes one value fewer than the
// plural above.
inline constexpr Line<3> note_tile_clear{
    "{}: a wholly clear tile left out, at row {}, column {} (--empty-tiles keeps it)."};

// The frames of an animation (--frames).
inline constexpr Line<1> line_frames_or_tiles{
    "Give --frames or --tiles, not both.\n{}"};
inline constexpr Line<2> note_frames_left{
    "{} is an animation of {} frames: its sprite is the first; --frames writes each."};

// The chart, and reading it from screenshots.
inline constexpr Line<1> line_chart_folder{
    "{} is not a folder: --chart writes the chart's pages into a folder that is there."};
inline constexpr Line<1> line_chart_one_folder{
    "Give --chart one folder to write the chart's pages into.\n{}"};
inline constexpr Line<1> line_chart_needs_table{
    "Give the screenshots of the chart and, last, the looks table's name (such as looks.txt).\n{}"};
// The last name is the one written to. A picture there suggests that the table's name was left
// out, and taking it would put the table in place of a screenshot.
inline constexpr Line<1> line_chart_table_is_picture{
    "{} is a picture: give the looks table's name last, after the screenshots."};
// The looks and colours are measured from the pixels themselves, which PNG keeps exactly and JPEG
// does not.
inline constexpr Line<1> line_chart_jpeg{
    "{} is a JPEG, whose compression changes the colours: take the screenshot as PNG."};
inline constexpr Line<1> line_chart_not_screenshot{
    "{} is not a PNG or a bitmap: take the screenshot as PNG."};
inline constexpr Line<1> line_chart_not_found{
    "{} shows no page of the chart: show a page whole in the console (quorvel-fit --chart writes them) and take the screenshot again."};
// The second place takes the side words further down, joined where there are two, as in "top and
// left".
inline constexpr Line<2> line_chart_cut{
    "{}: the chart is covered at its {} by another window: bring the console to the front and take the screenshot again."};
inline constexpr Line<2> line_chart_off_screen{
    "{}: the chart runs off the screen at its {}: move the console's window so that the chart shows whole, and take the screenshot again."};
// The sizes may be fractions here: cells of 8 x 16 pixels scaled to 90 % come out at 7.2 x 14.4.
inline constexpr Line<3> line_chart_resized{
    "{} was resized: its chart's cells are {} x {} pixels, not a whole number; take the screenshot at 100 % and do not scale it."};
inline constexpr Line<1> line_chart_no_mark{
    "{}: the chart's page number cannot be read from its frame: write the chart again with quorvel-fit --chart and show that."};
inline constexpr Line<2> line_chart_page_twice{
    "Page {} of the chart is shown twice (in {}): give each page once."};
// Both pictures come first, then the first one's cell width and height, then the second one's.
inline constexpr Line<6> line_chart_cell_sizes{
    "{} and {} show the chart in cells of different sizes ({} x {} and {} x {} pixels): take every page in the same console with the same font."};
// Both places take the same page, the second to complete the name of the sprite to show.
inline constexpr Line<2> line_chart_page_missing{
    "Page {} of the chart is missing: show chart-{}.spr in the console, take a screenshot and give it too."};
// This does not stop the reading: the cell gets a modelled look, and ChartReading keeps a line for
// each such cell in modelled.
inline constexpr Line<4> line_chart_cell_modelled{
    "Cell {} ({} on {}, {}) shows light its two colours cannot mix (the cursor over it?): its look is taken from the model."};
inline constexpr char line_no_memory_for_screenshot[] =
    "Not enough memory to read the screenshot.";
// Fragments from here to the sides, in lower case and without a full stop because they stand
// inside other lines.
inline constexpr char glyph_light[] = "light shade";
inline constexpr char glyph_medium[] = "medium shade";
inline constexpr char glyph_dark[] = "dark shade";
inline constexpr char glyph_full[] = "full block";
inline constexpr char side_top[] = "top";
inline constexpr char side_bottom[] = "bottom";
inline constexpr char side_left[] = "left";
inline constexpr char side_right[] = "right";
// The spaces at both ends belong to the text, so two sides can be joined with nothing added.
inline constexpr char sides_and[] = " and ";
inline constexpr Line<5> line_chart_measured{
    "page {} from {}, cells of {} x {} pixels, at {}"};

#endif  // QUORVEL_FIT_LINES_H_
