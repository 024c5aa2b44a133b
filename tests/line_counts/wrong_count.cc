// Must not compile: a line whose text has another count than its type.
#include "system/lines.h"

inline constexpr Line<1> line_two{"{} and {}"};
