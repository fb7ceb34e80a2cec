#include "CommandLine.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A flag given twice is harmless, but a second --file would silently win over the first and
// edit a file the user did not mean; the same holds for the other options that take a word.
std::string SetWord(const std::string& option, const std::string& word,
                    std::optional<std::string>& slot) {
  if (slot) return option + " given twice";
  if (word.empty()) return option + " needs a word after it";
  slot = word;
  return std::string();
}

// Handles the option at argv[*i], which starts with "--"; those that take a word may take the
// next one.
std::string ParseOption(int argc, const char* const* argv, int* i, CommandLine& line) {
  const std::string option = argv[*i];
  bool* flag = option == "--help"      ? &line.help
               : option == "--testing" ? &line.testing
               : option == "--all"     ? &line.all
               : option == "--changed" ? &line.changed
               : option == "--add"     ? &line.add
               : option == "--raw"     ? &line.raw
               : option == "--version" ? &line.version
                                       : nullptr;
  if (flag != nullptr) {
    *flag = true;
    return std::string();
  }
  for (auto [name, slot] : {std::pair{"--file", &line.file}, std::pair{"--live", &line.live},
                            std::pair{"--type", &line.type}, std::pair{"--prefix", &line.prefix},
                            std::pair{"--output", &line.output}}) {
    const std::string prefix = std::string(name) + "=";
    if (StartsWith(option, prefix.c_str()))
      return SetWord(name, option.substr(prefix.size()), *slot);
    if (option == name) {
      if (*i + 1 >= argc) return std::string(name) + " needs a word after it";
      return SetWord(name, argv[++*i], *slot);
    }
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
    } else if (options && word == "-h") {
      line.help = true;
    } else if (options && word == "-o") {
      if (i + 1 >= argc) return "-o needs a word after it";
      std::string error = SetWord("-o", argv[++i], line.output);
      if (!error.empty()) return error;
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
