/*
 * Prints a fixed help text to standard output, piece by piece in array order.
 */
#include "app/help.h"

#include <cstdio>

void print_help() {
  // A piece may span several lines: the first holds a blank line and two lines of text.
  static const char* const pieces[] = {
      "\nQUORVEL.EXE v1.0 By Dralvenk\nCommandline HELPFILE\n",
      "Program build 003 - may crash rarely!\n\n",
      "DESCRIPTION:\n",
      "\tCreates console 8bit sprites from image files.\n",
      "\tThe only supported extension is only bmp for now.\n",
      "\tOutputted spr files can be used with brenzo's sprite.exe\n",
      "\tin order to display them in the console from batch file.\n",
      "\tFurther alterations to the spr file can be made using\n",
      "\tbrenzo's editor.exe.\n\n",
      "USAGE:\n",
      "\tThe usage is very simple. Following commands exist:\n",
      "\t  QUORVEL filename\tConverts \"filename\" image to 8bit spr file.\n",
      "\t  QUORVEL help\t\tDisplays this helpfile.\n\n",
      "END OF HELPFILE.\n\n",
  };
  // fputs adds no newline and reads no format, so each piece must carry its own line breaks.
  for (const char* piece : pieces) std::fputs(piece, stdout);
}
