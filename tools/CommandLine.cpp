#include "CommandLine.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A flag given twice is harmless, but a second --file would silently win over the first and
// edit a file the user did not mean.
std::string SetFile(const std::string& name, CommandLine& line) {
  if (line.file) return "--file given twice";
  if (name.empty()) return "--file needs a file name";
  line.file = name;
  return std::string();
}

// Handles the option at argv[*i], which starts with "--"; --file may take the next word.
std::string ParseOption(int argc, const char* const* argv, int* i, CommandLine& line) {
  const std::string option = argv[*i];
  bool* flag = option == "--help"      ? &line.help
               : option == "--testing" ? &line.testing
               : option == "--all"     ? &line.all
                                       : nullptr;
  if (flag != nullptr) {
    *flag = true;
    return std::string();
  }
  if (StartsWith(option, "--file=")) return SetFile(option.substr(7), line);
  if (option == "--file") {
    if (*i + 1 >= argc) return "--file needs a file name";
    return SetFile(argv[++*i], line);
  }
  return "unknown option '" + option + "'";
}

}  // namespace

std::string ParseCommandLine(int argc, const char* const* argv, CommandLine& line) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (options && word == "--") {
      options = false;
    } else if (options && StartsWith(word, "--")) {
      std::string error = ParseOption(argc, argv, &i, line);
      if (!error.empty()) return error;
    } else if (!line.command) {
      line.command = word;
    } else {
      line.operands.push_back(word);
    }
  }
  return std::string();
}
