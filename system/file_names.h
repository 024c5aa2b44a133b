#ifndef QUORVEL_SYSTEM_FILE_NAMES_H_
#define QUORVEL_SYSTEM_FILE_NAMES_H_

#include <string>

// Names as the programs' arguments give them, UTF-8.

// Whether name ends in extension (".png", lower case), the name's letter
// case ignored: Windows names ignore it, and many programs write ".PNG".
bool name_ends_in(const char* name, const char* extension);

// Whether the two names are one file: the same name, or another name for
// it or a link to it. False where either does not exist.
bool same_file(const char* first, const char* second);

// A name as the system compares names: on Windows in one letter case
// (ASCII) with "/" for "\\"; elsewhere as it is. Two names of one file may
// still differ (links); two that fold alike are one file.
std::string folded_name(const std::string& name);

#endif  // QUORVEL_SYSTEM_FILE_NAMES_H_
