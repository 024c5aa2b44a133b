#ifndef QUORVEL_INPUT_READER_GUARD_H_
#define QUORVEL_INPUT_READER_GUARD_H_

#include <cstddef>
#include <string>

#include "input/content_kind.h"

// What the image library would do with a file that is not a bitmap. It
// picks a reader by the name's last extension and, when that reader fails,
// another by the content's first bytes, then outside converters, then its
// own list format. Several of those readers trust any size a header claims,
// and one crashes on a damaged file: only the kinds below get through.

// The extension the library picks its reader by, lower case: after the last
// dot, unless a folder separator follows it; "" when there is none.
std::string library_extension(const char* path);

// Extensions whose readers the tool does not vouch for: the library's own
// formats, medical and camera formats, video, text tables.
bool is_refused_extension(const std::string& extension);

#endif  // QUORVEL_INPUT_READER_GUARD_H_
