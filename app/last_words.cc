/*
 * Gives run_guarded the prefix, the out-of-memory line and a function returning one line whatever
 * its argument.
 */
#include "app/last_words.h"

#include <string>

#include "app/lines.h"
#include "input/lines.h"

namespace {

std::string conversion_failed(const char*) { return line_conversion_failed; }

}  // namespace

const LastWords quorvel_last_words = {quorvel_prefix, line_no_memory_to_convert,
                                      conversion_failed};
