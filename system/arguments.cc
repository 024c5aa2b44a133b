/*
 * Sorts the arguments into names and options, keeping their order; an option's value given as the
 * next argument stays a separate entry for the caller to pair.
 */
#include "system/arguments.h"

#include <cstring>
#include <string>
#include <vector>

std::vector<Argument> split_arguments(int argc, char** argv) {
  std::vector<Argument> arguments;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const char* text = argv[i];
    Argument argument;
    // Only the first "--" is dropped; a later one is kept as a name.
    if (options && std::strcmp(text, "--") == 0) {
      options = false;
      continue;
    }
    if (options && text[0] == '-' && text[1] == '-') {
      argument.option = true;
      const char* equals = std::strchr(text, '=');
      if (equals != nullptr) {
        // The first "=" splits: "--a=b=c" gives "--a" and "b=c".
        argument.text.assign(text, equals);
        argument.joined = true;
        argument.value = equals + 1;
      } else {
        argument.text = text;
      }
    } else {
      argument.text = text;
    }
    arguments.push_back(argument);
  }
  return arguments;
}
