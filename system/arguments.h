#ifndef QUORVEL_SYSTEM_ARGUMENTS_H_
#define QUORVEL_SYSTEM_ARGUMENTS_H_

#include <string>
#include <vector>

// A program's arguments after its name, as quorvel-view and quorvel-fit
// take them: an option is "--name", its value the next argument or given
// as "--name=value"; "--" ends the options, and every argument after it is
// a name, whatever it looks like.
struct Argument {
  std::string text;     // a name, or an option's "--name"
  bool option = false;  // text is an option's name
  bool joined = false;  // its value came with it, after "="
  std::string value;    // that value
};

std::vector<Argument> split_arguments(int argc, char** argv);

#endif  // QUORVEL_SYSTEM_ARGUMENTS_H_
