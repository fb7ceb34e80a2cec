/*
 * Holds the help texts as constants and composes the other messages from names, paths and the
 * parser's status. The functions that return text leave the printing to their caller, while the
 * two Print functions write to standard output themselves. Some pieces are made to be joined to
 * others: the advice of ReadFailureAdvice brings its own separator, and kNotUsedNote its own
 * space. Both messages about names that a file does not hold take their suggestions from
 * ClosestNames. Nothing is kept between calls.
 */
#include "ToolMessages.h"

#include <cstdio>

#include "NameSuggestions.h"
#include "VEKMpeXMLParser.h"
#include "ValueType.h"

// A const at namespace scope is private to its source file unless an extern declaration comes
// first. The header included above supplies that for these arrays, so a new text needs its extern
// line there too.
const char kPathDetails[] =
    "Prints the path even when nothing uses it now; a note on standard error says so when\n"
    "NOXDevelopmentStage is off, since the library then reads and writes no file.\n";
const char kListDetails[] =
    "One row per element, in file order. DEFAULT \"yes (not used)\" marks an element whose\n"
    "IsDefault is \"true\" or \"1\": the library skips it and the variable starts at the default\n"
    "its declaration gives.\n";
const char kGetDetails[] =
    "Prints the Value text as stored; \" (default, not used)\" follows it when the element is\n"
    "marked default, so the library does not read it.\n";
// CheckValueText in ValueType.cpp words the refusals for these same rules, so a change to what a
// type accepts must reach both places.
const char kSetDetails[] =
    "Changes every element named NAME. A NAME the file does not hold is added only with --add\n"
    "(which also creates a missing file); without it set fails and names the closest names\n"
    "it holds. The file records no types: --type bool|int|double|text refuses a VALUE that a\n"
    "variable of that type would ignore (bool: true, 1, false, 0; int: a decimal integer;\n"
    "double: a number), and one that it would read as another value: for an int anything\n"
    "but its plain decimal text (+7, 007, 1.5, 12abc, 1e3), for a double anything but one\n"
    "number alone (1,5, 0.5abc, +2, \" 2\"; 1e3 and 0.123456789 are taken). The message says\n"
    "what the variable reads; --raw stores such a text as it is all the same. Without --type\n"
    "the value is stored unchecked.\n";
// The name FILE.bad also stands in ReadFailureAdvice; the two texts must stay in step.
const char kResetDetails[] =
    "The Value text stays; IsDefault \"true\" makes the library skip it. reset --all on a file\n"
    "that does not parse keeps that file as FILE.bad and starts an empty one.\n";

const char kExportDetails[] =
    "Writes a preset: a stored-value file holding the selected elements as the file holds\n"
    "them, in file order. --changed (the default) selects the elements not marked default,\n"
    "--all every element, --prefix P every element under the dotted prefix P (P itself and\n"
    "P.anything, marked default or not, so that applying it puts the whole group back).\n"
    "The preset goes to standard output, or with -o FILE to FILE, replaced atomically.\n";
const char kApplyDetails[] =
    "Merges the values of PRESET into the file: for each name, the Value and IsDefault of\n"
    "the preset's element that the library would take (the last not marked default, else the\n"
    "last) replace those of every element of that name; the rest of the file stays. A name\n"
    "the file does not hold is added only with --add (which also creates a missing file);\n"
    "without it apply fails, names them and writes nothing. The file records no types, so\n"
    "values are not checked against one; a name or value that XML 1.0 cannot hold is\n"
    "refused. The file is written only when something changed.\n";
// A missing file counts as 2 here, whereas Load returns kNotFound, which is 1, unless told to take
// it as empty. In diff a 1 means that differences were found, so Load's status cannot be passed on
// as it is.
const char kDiffDetails[] =
    "Compares what the library would start from with A and with B, one line per name, in\n"
    "byte order of the names: \"only in A: NAME=VALUE\", \"only in B: NAME=VALUE\" or\n"
    "\"differs: NAME=VALUE -> VALUE\", where A and B are the paths as given and VALUE\n"
    "\"(default)\" means the declared default. With A alone, prints NAME=VALUE for each\n"
    "name of A not at its default. Exit status as diff(1): 0 no difference, 1 differences\n"
    "(or values not at their default), 2 trouble, a missing file included.\n";

// No line end here, unlike the help texts, which suits Fail: it adds its own.
const char kUncarriedTextMessage[] =
    "NAME and VALUE must be UTF-8 without control characters other than tab, line feed and "
    "carriage return, which XML 1.0 cannot hold";

// The leading space belongs to the text, because ShownValue appends it directly to the value: 5
// becomes "5 (default, not used)".
const char kNotUsedNote[] = " (default, not used)";

const char* StageOffNote() {
  return "note: NOXDevelopmentStage is off, so the library reads and writes no file now; set it "
         "to 1 before the application starts to keep values";
}

std::string NoFileMessage(const std::string& path) {
  return "no file '" + path +
         "' yet: the library writes it at the first saved change in the development stage; "
         "quorlan-vars set NAME VALUE --add creates it";
}

// Load puts this straight after the parser's error text, so each piece of advice opens with a
// semicolon and has no line end. A status without advice gives an empty string, and the message
// then ends with the error itself. Load answers STATUS_NOT_FOUND before it gets here, with
// NoFileMessage.
std::string ReadFailureAdvice(long status, const std::string& path) {
  switch (status) {
    case VEKMpeXMLParser::STATUS_PARSE_ERROR:
      return "; fix the file by hand, or start over with quorlan-vars reset --all, which keeps "
             "it as " +
             path + ".bad (as the library does before its next save replaces it)";
    case VEKMpeXMLParser::STATUS_NOT_REGULAR_FILE:
      return "; the path must name a file; name another with --file";
    case VEKMpeXMLParser::STATUS_IO_ERROR:
      return "; check that the file and its directory may be read and written";
    default:
      return std::string();
  }
}

std::string NoVariableMessage(const std::string& name, const std::string& where,
                              const std::vector<std::string>& names, bool canAdd) {
  std::string message = "no variable '" + name + "' in '" + where + "'";
  const std::vector<std::string> closest = QuorlanNameSuggestions::ClosestNames(name, names);
  // Three names a, b and c give "; did you mean 'a', 'b' or 'c'". The first position is tested
  // before the last, so that a single name, which is both, gets the question and not " or ".
  for (size_t i = 0; i < closest.size(); ++i) {
    message += (i == 0                    ? "; did you mean '"
                : i + 1 == closest.size() ? " or '"
                                          : ", '") +
               closest[i] + "'";
  }
  // The question mark closes the question that the loop opened. With no close name there was no
  // question, and a semicolon joins the hint to the first clause instead.
  message += closest.empty() ? "; " : "? ";
  message += "quorlan-vars list shows every name";
  if (canAdd) message += "; add it with --add";
  return message;
}

// Position i here is element i: repeated names stay repeated, and an element without a Name gives
// an empty string.
std::vector<std::string> NamesOf(const std::vector<StoredElement>& elements) {
  std::vector<std::string> names;
  for (const StoredElement& element : elements) names.push_back(element.Get(kName));
  return names;
}

// Expects at least one unknown name, since the text before the list announces names. With a and c
// unknown and a close match b for a only, the list reads "'a' (did you mean 'b'?), 'c'".
std::string UnknownPresetNamesMessage(const std::vector<std::string>& unknown,
                                      const std::string& preset, const std::string& path,
                                      const std::vector<StoredElement>& elements) {
  const std::vector<std::string> names = NamesOf(elements);
  std::string message = "'" + preset + "' holds names that '" + path + "' does not: ";
  for (size_t i = 0; i < unknown.size(); ++i) {
    message += (i == 0 ? "'" : ", '") + unknown[i] + "'";
    const std::vector<std::string> closest =
        QuorlanNameSuggestions::ClosestNames(unknown[i], names, 1);
    if (!closest.empty()) message += " (did you mean '" + closest[0] + "'?)";
  }
  return message +
         "; quorlan-vars list shows every name; add them with --add; nothing was "
         "changed";
}

// For display only: the note is joined to the value, so the result must not be stored back as a
// Value.
std::string ShownValue(const StoredElement& element) {
  return element.Get(kValue) + (element.IsDefault() ? kNotUsedNote : "");
}

void PrintSetConfirmation(const std::string& name, const std::optional<std::string>& before,
                          const std::string& value, const std::string& path, bool typeChecked,
                          const std::string& note) {
  // The optional itself decides, not its text: an earlier value that was empty still counts as a
  // change and prints nothing before the arrow. Names and values are passed as arguments, never as
  // the format, so a percent sign in them prints as it is.
  if (!before) {
    std::printf("%s: added with %s in %s\n", name.c_str(), value.c_str(), path.c_str());
  } else {
    std::printf("%s: %s -> %s in %s\n", name.c_str(), before->c_str(), value.c_str(), path.c_str());
  }
  if (!typeChecked) {
    std::printf("not checked against a type, since the file records none; --type %s checks\n",
                ValueTypeNames());
  }
  if (!note.empty()) std::printf("%s\n", note.c_str());
}

void PrintResetConfirmation(const std::string& name, size_t changed, size_t total,
                            const std::string& path) {
  // The empty name is tested first, so --all reports its counts even when nothing changed, as in
  // "marked 0 of 3 elements". The total is used only there.
  if (name.empty()) {
    std::printf(
        "marked %zu of %zu elements default in %s: the next start uses the declared "
        "defaults\n",
        changed, total, path.c_str());
  } else if (changed == 0) {
    std::printf("%s: already marked default in %s\n", name.c_str(), path.c_str());
  } else {
    std::printf("%s: marked default in %s: the next start uses its declared default\n",
                name.c_str(), path.c_str());
  }
}
