#ifndef QUORVEL_CELLS_CONSOLE_FILE_H_
#define QUORVEL_CELLS_CONSOLE_FILE_H_

#include <string>

#include "cells/cell_look.h"

// The console --console names: a console's name (console_named), or a
// colour scheme file as users share them: Windows Terminal's scheme JSON
// (an object with black ... brightWhite as "#RRGGBB"), or its settings.json
// (or a list of schemes) with the scheme's name after a colon
// (settings.json:One Half Dark), or alone where the file holds one scheme.
// Comments in the JSON, as settings.json has them, are skipped. A name
// goes before a file of that name.
enum ConsoleChoice {
  console_chosen,
  console_not_known,     // no console and no file of that name
  console_file_refused,  // *err says why
};
ConsoleChoice choose_console(const std::string& value, Console* console,
                             std::string* err);

#endif  // QUORVEL_CELLS_CONSOLE_FILE_H_
