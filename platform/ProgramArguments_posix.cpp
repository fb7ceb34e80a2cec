#include "ProgramArguments.h"

// The arguments are the bytes the caller passed, UTF-8 when the caller's texts were.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}
