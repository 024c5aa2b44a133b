/*
 * Keeps one flag per thread; a new thread starts with false.
 */
#include "system/side_by_side.h"

namespace {
thread_local bool inside = false;
}  // namespace

bool inside_a_part() { return inside; }

void set_inside_a_part(bool is_inside) { inside = is_inside; }
