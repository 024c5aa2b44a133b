/*
 * Turns the text given for a console into a Console. An optional drawing suffix is taken off
 * first; then the rest is tried as a known name, as a file, and as a file with a scheme's name
 * after its last colon. A file's text is either a table of measured looks, told by its first line,
 * or JSON holding one or more schemes. Schemes are read in ANSI order and reordered before the
 * console is made, and each refusal of a file leaves its reason in err.
 */
#include "cells/console_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "cells/console_schemes.h"
#include "cells/lines.h"
#include "cells/looks_table.h"
#include "system/input_file.h"

namespace fs = std::filesystem;

namespace {

// Larger than any settings.json: a file past it is not one.
constexpr uint64_t largest_scheme_file = 16 << 20;

const char* const ansi_names[16] = {
    "black",       "red",          "green",       "yellow",
    "blue",        "purple",       "cyan",        "white",
    "brightBlack", "brightRed",    "brightGreen", "brightYellow",
    "brightBlue",  "brightPurple", "brightCyan",  "brightWhite"};

// The error_code overload makes a failed lookup count as no such file instead of throwing.
bool regular_file(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(fs::u8path(path), error);
}

// "#RRGGBB" or "#RGB", as Windows Terminal takes a colour.
bool parse_colour(const std::string& text, uint32_t* colour) {
  // Each character is checked here because strtoul itself would accept a sign, leading space or a
  // 0x prefix.
  const auto hex = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
           (c >= 'A' && c <= 'F');
  };
  if ((text.size() != 7 && text.size() != 4) || text[0] != '#') return false;
  for (size_t i = 1; i < text.size(); ++i) {
    if (!hex(text[i])) return false;
  }
  const uint32_t value =
      static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
  if (text.size() == 7) {
    *colour = value;
  } else {
    // Multiplying a digit by 17 doubles it: in #1AF, A is 10 and 10 * 17 = 170 = 0xAA, so the
    // colour is 0x11AAFF.
    const uint32_t r = value >> 8 & 15, g = value >> 4 & 15, b = value & 15;
    *colour = (r * 17) << 16 | (g * 17) << 8 | b * 17;
  }
  return true;
}

// The scheme an object holds, in ANSI order: false with *err naming what is
// missing or wrong.
bool read_scheme(const nlohmann::json& scheme, const std::string& file,
                 uint32_t ansi[16], std::string* err) {
  // Stops at the first missing or bad colour, so after a failure ansi may be partly filled and
  // must not be used.
  for (int i = 0; i < 16; ++i) {
    const auto found = scheme.find(ansi_names[i]);
    if (found == scheme.end()) {
      *err = fill_line(line_scheme_missing, file, ansi_names[i]);
      return false;
    }
    if (!found->is_string() ||
        !parse_colour(found->get<std::string>(), &ansi[i])) {
      *err =
          fill_line(line_scheme_bad_colour, file, ansi_names[i], found->dump());
      return false;
    }
  }
  return true;
}

// A missing name, or one that is not a string, comes back empty, so that an unnamed scheme can
// still be listed or compared.
std::string scheme_name(const nlohmann::json& scheme) {
  const auto name = scheme.find("name");
  return name != scheme.end() && name->is_string() ? name->get<std::string>()
                                                   : std::string();
}

// The file's text, within the size a scheme file can have.
bool read_text(const std::string& file, std::string* text, std::string* err) {
  const int failure =
      read_text_file(fs::u8path(file), largest_scheme_file, text);
  if (failure == EFBIG) {
    *err = fill_line(line_scheme_too_large, file);
  } else if (failure != 0) {
    *err = fill_line(line_scheme_unreadable, file, std::strerror(failure));
  }
  return failure == 0;
}

// The scheme a file's text holds, or the one named in it: false with *err.
bool scheme_from_text(const std::string& text, const std::string& file,
                      const std::string& wanted, bool named, uint32_t ansi[16],
                      std::string* err) {
  nlohmann::json document;
  try {
    // The last two arguments turn exceptions on, which the catch below relies on, and have
    // comments skipped.
    document = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    *err = fill_line(line_scheme_not_json, file, e.byte);
    return false;
  }
  // A scheme alone, a settings.json's list of them, or a list.
  std::vector<const nlohmann::json*> schemes;
  // The key "black" marks an object as a scheme in itself, and is looked for before "schemes". The
  // pointers collected here point into document, so they are good only while it lives and is
  // unchanged.
  if (document.is_object() && document.contains("black")) {
    schemes.push_back(&document);
  } else {
    const nlohmann::json* list = &document;
    if (document.is_object() && document.contains("schemes")) {
      list = &document["schemes"];
    }
    if (list->is_array()) {
      for (const nlohmann::json& scheme : *list) {
        // Entries that are not objects are passed over, not refused.
        if (scheme.is_object()) schemes.push_back(&scheme);
      }
    }
  }
  if (schemes.empty()) {
    *err = fill_line(line_scheme_none, file);
    return false;
  }
  if (!named) {
    // Without a name, a choice among several would be a guess, so the message offers the first
    // one's name as an example.
    if (schemes.size() > 1) {
      *err = fill_line(line_scheme_choose, file, schemes.size(), file,
                       scheme_name(*schemes[0]));
      return false;
    }
    return read_scheme(*schemes[0], file, ansi, err);
  }
  std::string names;
  // The first scheme whose name matches is used, even if a later one has the same name. The names
  // passed on the way are gathered for the message if none matches.
  for (const nlohmann::json* scheme : schemes) {
    const std::string name = scheme_name(*scheme);
    if (same_scheme_name(name.c_str(), wanted.c_str())) {
      return read_scheme(*scheme, file, ansi, err);
    }
    names += (names.empty() ? "" : ", ") + name;
  }
  *err = fill_line(line_scheme_not_found, file, wanted, names);
  return false;
}

}  // namespace

ConsoleChoice choose_console(const std::string& given, Console* console,
                             std::string* err) {
  // "+direct2d" after a scheme: its shades as Direct2D draws them.
  std::string value = given;
  ShadeModel model = shades_in_light;
  const std::string direct2d = "+direct2d";
  // Strictly longer, so "+direct2d" alone is not cut down to an empty name.
  if (value.size() > direct2d.size() &&
      value.compare(value.size() - direct2d.size(), direct2d.size(),
                    direct2d) == 0) {
    value.resize(value.size() - direct2d.size());
    model = shades_direct2d;
  }
  if (console_named(value.c_str(), console)) {
    // console_named gives a console with shades_in_light, so another model needs a second console
    // made from the same colours.
    if (model != shades_in_light) {
      *console = console_of(console_colours(*console), model);
    }
    return console_chosen;
  }
  std::string file = value;
  std::string wanted;
  bool named = false;
  // The whole value is tried as a path first, so a file with a colon in its own name is still
  // found.
  if (!regular_file(file)) {
    // A scheme's name after the last colon ("C:\" is a drive's).
    const size_t colon = value.rfind(':');
    // For C:\a\settings.json:One Half Dark the last colon splits off One Half Dark and leaves the
    // drive's colon in the path. This return leaves err unset.
    if (colon == std::string::npos || !regular_file(value.substr(0, colon))) {
      return console_not_known;
    }
    file = value.substr(0, colon);
    wanted = value.substr(colon + 1);
    named = true;
  }
  std::string text;
  if (!read_text(file, &text, err)) return console_file_refused;
  uint32_t colours[16];
  if (text.compare(0, std::strlen(looks_table_first_line),
                   looks_table_first_line) == 0 &&
      !named) {
    // A table already holds measured looks, so a drawing model has nothing to apply to and is
    // refused.
    if (model != shades_in_light) {
      *err = fill_line(line_table_with_model, file);
      return console_file_refused;
    }
    ConsoleLooks looks;
    if (!read_looks_table(text, file, colours, &looks, err)) {
      return console_file_refused;
    }
    *console = console_measured(colours, looks);
    return console_chosen;
  }
  uint32_t ansi[16];
  if (!scheme_from_text(text, file, wanted, named, ansi, err)) {
    return console_file_refused;
  }
  // Only schemes need reordering: the colours of a looks table go to console_measured as read.
  attribute_order(ansi, colours);
  *console = console_of(colours, model);
  return console_chosen;
}
