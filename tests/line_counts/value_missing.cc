// Must not compile: one value too few.
#include <string>

#include "system/lines.h"

inline constexpr Line<2> line_two{"{} and {}"};

std::string two() { return fill_line(line_two, "one"); }
