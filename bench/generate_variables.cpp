// Writes the variable declarations that the benchmarks measure: N variables of one system
// (Quorlan debug variables, gflags flags or Abseil flags) as real static objects, a four-way mix
// of bool, int, double and text, declared in a shuffled order. The set depends on N only, so the
// three systems get the same names, types, defaults and tooltips.
//
//   generate_variables <quorlan|gflags|absl> <N> <chunk size> <output directory>
//
// Output: <system>_<N>_<k>.cpp for each chunk of declarations, and <system>_<N>_table.cpp, which
// describes the set to the benchmarks (BenchVariables.h). Files whose content has not changed are
// left alone, so a re-run does not force a rebuild.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// xorshift64*: fixed output on every platform, unlike the standard distributions.
class Random {
 public:
  // Setting the lowest bit keeps the state from being zero. From zero, the shifts and XORs in Next
  // would give zero for ever.
  explicit Random(std::uint64_t seed) : state_(seed | 1) {}
  std::uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
  }
  // Gives 0 to bound - 1, and `bound` must be above zero. The remainder is taken unsigned, so the
  // upper half of the 64-bit range cannot turn negative.
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

 private:
  std::uint64_t state_;
};

const char* const kWords[] = {
    "mesh",   "solver", "render", "contact", "thermal", "fluid",  "beam",   "shell",
    "joint",  "load",   "stress", "strain",  "modal",   "damper", "spring", "tetra",
    "hexa",   "quad",   "edge",   "face",    "vertex",  "grid",   "step",   "time",
    "limit",  "scale",  "offset", "refine",  "coarse",  "trace",  "cache",  "queue",
    "export", "import", "view",   "camera",  "light",   "shadow", "color",  "depth",
    "max",    "min",    "count",  "size",    "ratio",   "weight", "filter", "sample"};
// Follows the array, so words can be added freely, but a new length changes the remainder of every
// draw and so the whole generated set.
constexpr int kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// The values index kQuorlanClass, kGflagsType and kAbslType, and TableSource writes them out as
// numbers, so the order must agree in all these places.
enum Type { kBool, kInt, kDouble, kString };

// One declaration to generate. MakeVariables fills all four defaults whatever the type;
// DefaultLiteral picks the one that `type` selects.
struct Variable {
  std::string name;
  std::string toolTip;
  Type type;
  bool boolDefault = false;
  int intDefault = 0;
  double doubleDefault = 0;
  std::string stringDefault;
};

// Fills the digits from the right, padded with zeros: 37 in four digits is "0011", 1295 is "00zz".
// Higher digits that do not fit are dropped, so four digits tell 1679616 values apart.
std::string Base36(int value, int digits) {
  std::string text(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value /= 36) {
    text[static_cast<size_t>(i)] = "0123456789abcdefghijklmnopqrstuvwxyz"[value % 36];
  }
  return text;
}

// 20 to 40 characters, a C++ identifier (gflags and Abseil need one), unique by its suffix. The
// first word is drawn from a few, so names share prefixes the way module names do.
std::string MakeName(Random& random, int index) {
  const int length = 20 + random.Below(21);
  const std::string suffix = "_" + Base36(index, 4);
  std::string body = kWords[random.Below(8)];
  // Adds words until the body is at least long enough, so the resize below only ever cuts. With
  // length 20 the suffix takes 5 and the body keeps 15: "mesh_solver_render" becomes
  // "mesh_solver_ren".
  while (static_cast<int>(body.size() + suffix.size()) < length) {
    body += "_";
    body += kWords[random.Below(kWordCount)];
  }
  body.resize(static_cast<size_t>(length) - suffix.size());
  // The cut can fall just after an underscore. Together with the suffix's own that would make a
  // double underscore, which C++ reserves in identifiers, so "mesh_solver_view_" becomes
  // "mesh_solver_viewx".
  if (body.back() == '_') body.back() = 'x';
  return body + suffix;
}

std::string MakeToolTip(Random& random) {
  std::string text = "Sets the";
  // Two to seven words follow the fixed opening.
  const int words = 2 + random.Below(6);
  for (int i = 0; i < words; ++i) text += std::string(" ") + kWords[random.Below(kWordCount)];
  return text;
}

std::vector<Variable> MakeVariables(int count) {
  Random random(0x5157A11ULL + static_cast<std::uint64_t>(count));
  std::vector<Variable> variables(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Variable& v = variables[static_cast<size_t>(i)];
    // The suffix holds the index from before the shuffle, so it does not tell where the variable
    // is finally declared.
    v.name = MakeName(random, i);
    v.toolTip = MakeToolTip(random);
    // Cycling through the types keeps their numbers within one of each other: 10 variables give 3
    // bools, 3 ints, 2 doubles and 2 texts.
    v.type = static_cast<Type>(i % 4);
    // Each default is drawn even where the type does not use it, because the table has a numeric
    // and a text entry for every variable. Adding, removing or moving a draw changes everything
    // generated after it.
    v.boolDefault = random.Below(2) == 1;
    v.intDefault = random.Below(2001) - 1000;
    // Steps of 1/64 from -156.25 to 156.25.
    v.doubleDefault = (random.Below(20001) - 10000) / 64.0;  // exact in binary and in "%g"
    v.stringDefault =
        std::string(kWords[random.Below(kWordCount)]) + "_" + kWords[random.Below(kWordCount)];
  }
  // Declared in a shuffled order, so registration does not see sorted names.
  for (int i = count - 1; i > 0; --i)
    std::swap(variables[static_cast<size_t>(i)],
              variables[static_cast<size_t>(random.Below(i + 1))]);
  return variables;
}

// Nothing is escaped. That holds because names, tooltips and text defaults consist of letters,
// digits, underscores and spaces; a word with a quote or a backslash would break the generated
// source.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string DoubleLiteral(double value) {
  char buffer[64];
  // Seventeen significant digits are enough for the compiler to read back the same double.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  std::string text = buffer;
  // A whole number prints without a point, so 3 becomes "3.0" and stays a double literal. Text
  // with an exponent is one already, and ".0" after it would not compile.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string DefaultLiteral(const Variable& v) {
  switch (v.type) {
    case kBool:
      return v.boolDefault ? "true" : "false";
    case kInt:
      return std::to_string(v.intDefault);
    case kDouble:
      return DoubleLiteral(v.doubleDefault);
    case kString:
      return Quoted(v.stringDefault);
  }
  return "";
}

const char* const kQuorlanClass[] = {"VEKUtDebugVariableBool", "VEKUtDebugVariableInt",
                                     "VEKUtDebugVariableDouble", "VEKUtDebugVariableString"};
// These complete the macro names, as in DEFINE_int32 and DECLARE_int32, so they are gflags' own
// words and not C++ types.
const char* const kGflagsType[] = {"bool", "int32", "double", "string"};
const char* const kAbslType[] = {"bool", "int32_t", "double", "std::string"};

// Only Quorlan objects are named by `index`; the flag macros build the object's name from the
// variable's. __FILE__ and __LINE__ go out as text and so take their values in the generated file.
std::string Declaration(const std::string& system, const Variable& v, int index) {
  const std::string def = DefaultLiteral(v);
  if (system == "quorlan") {
    return std::string(kQuorlanClass[v.type]) + " bench_variable_" + std::to_string(index) + "(" +
           Quoted(v.name) + ", " + Quoted(v.toolTip) + ", " + def + ", __FILE__, __LINE__);\n";
  }
  if (system == "gflags") {
    return std::string("DEFINE_") + kGflagsType[v.type] + "(" + v.name + ", " + def + ", " +
           Quoted(v.toolTip) + ");\n";
  }
  return std::string("ABSL_FLAG(") + kAbslType[v.type] + ", " + v.name + ", " + def + ", " +
         Quoted(v.toolTip) + ");\n";
}

// Must name the same object with the same type as Declaration does, or the table will not link
// with the chunks. Both callers pass the position in the shuffled vector as `index`.
std::string ExternDeclaration(const std::string& system, const Variable& v, int index) {
  if (system == "quorlan") {
    return std::string("extern ") + kQuorlanClass[v.type] + " bench_variable_" +
           std::to_string(index) + ";\n";
  }
  if (system == "gflags")
    return std::string("DECLARE_") + kGflagsType[v.type] + "(" + v.name + ");\n";
  return std::string("ABSL_DECLARE_FLAG(") + kAbslType[v.type] + ", " + v.name + ");\n";
}

std::string ObjectAddress(const std::string& system, const Variable& v, int index) {
  if (system == "quorlan") return "&bench_variable_" + std::to_string(index);
  // DEFINE_ and ABSL_FLAG both put FLAGS_ before the name they are given.
  return "&FLAGS_" + v.name;
}

const char* Includes(const std::string& system) {
  if (system == "quorlan") {
    return "#include \"VEKUtDebugVariableBool.h\"\n#include \"VEKUtDebugVariableDouble.h\"\n"
           "#include \"VEKUtDebugVariableInt.h\"\n#include \"VEKUtDebugVariableString.h\"\n";
  }
  if (system == "gflags") return "#include <gflags/gflags.h>\n";
  return "#include <cstdint>\n#include <string>\n\n#include \"absl/flags/declare.h\"\n"
         "#include \"absl/flags/flag.h\"\n";
}

// Writes `content` unless the file already holds exactly that.
bool WriteIfChanged(const std::string& path, const std::string& content) {
  // Read and written in binary, so that line-end translation on Windows cannot make equal content
  // look different.
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::stringstream old;
    old << in.rdbuf();
    if (old.str() == content) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out);
}

// Every array is written in the order of `variables`, so one index finds a variable's name,
// tooltip, type, defaults and object.
std::string TableSource(const std::string& system, const std::vector<Variable>& variables) {
  std::ostringstream out;
  out << "// Generated by generate_variables: the set of " << variables.size()
      << " variables, described for the benchmarks.\n"
      << Includes(system) << "#include \"BenchVariables.h\"\n\n";
  for (size_t i = 0; i < variables.size(); ++i) {
    out << ExternDeclaration(system, variables[i], static_cast<int>(i));
  }
  out << "\nnamespace {\n\nconst char* const kNames[] = {\n";
  for (const Variable& v : variables) out << "  " << Quoted(v.name) << ",\n";
  out << "};\nconst char* const kToolTips[] = {\n";
  for (const Variable& v : variables) out << "  " << Quoted(v.toolTip) << ",\n";
  out << "};\nconst unsigned char kTypes[] = {\n";
  for (const Variable& v : variables) out << "  " << v.type << ",\n";
  out << "};\nconst double kNumericDefaults[] = {\n";
  for (const Variable& v : variables) {
    // Bools become 1 or 0 and ints become doubles, so -250 is written as "-250.0". A text variable
    // contributes its unused double, which keeps the indexes aligned.
    const double value = v.type == kBool  ? (v.boolDefault ? 1 : 0)
                         : v.type == kInt ? v.intDefault
                                          : v.doubleDefault;
    out << "  " << DoubleLiteral(value) << ",\n";
  }
  out << "};\nconst char* const kStringDefaults[] = {\n";
  for (const Variable& v : variables) out << "  " << Quoted(v.stringDefault) << ",\n";
  out << "};\n\n}  // namespace\n\n"
      << "extern \"C\" BENCH_VARIABLES_EXPORT const BenchVariables* BenchVariables_" << system
      << "() {\n"
      << "  // Built at the first call, after every static initialiser: a gflags text flag is a\n"
      << "  // reference that its own translation unit binds at start-up.\n"
      << "  static void* const objects[] = {\n";
  for (size_t i = 0; i < variables.size(); ++i) {
    // The static_cast accepts a pointer to any of the object types; the const_cast then gives the
    // plain void* that the array holds.
    out << "    const_cast<void*>(static_cast<const void*>("
        << ObjectAddress(system, variables[i], static_cast<int>(i)) << ")),\n";
  }
  // The initialiser goes by position, so its order must follow the members of BenchVariables.
  out << "  };\n  static const BenchVariables table = {" << variables.size()
      << ", kNames, kToolTips, kTypes, kNumericDefaults, kStringDefaults, objects};\n"
      << "  return &table;\n}\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <quorlan|gflags|absl> <N> <chunk size> <directory>\n", argv[0]);
    return 2;
  }
  const std::string system = argv[1];
  // atoi gives 0 for text that does not start with a number, which the check below rejects.
  const int count = std::atoi(argv[2]);
  const int chunk = std::atoi(argv[3]);
  const std::string directory = argv[4];
  if ((system != "quorlan" && system != "gflags" && system != "absl") || count <= 0 || chunk <= 0) {
    std::fprintf(stderr, "bad arguments\n");
    return 2;
  }
  const std::vector<Variable> variables = MakeVariables(count);
  const std::string stem = directory + "/" + system + "_" + std::to_string(count) + "_";
  // The last chunk may be short: 1000 variables in chunks of 300 give files 0 to 3, the last with
  // declarations 900 to 999.
  for (int first = 0, k = 0; first < count; first += chunk, ++k) {
    std::ostringstream out;
    out << "// Generated by generate_variables: declarations " << first << " to "
        << (first + chunk < count ? first + chunk : count) - 1 << ".\n"
        << Includes(system) << "\n";
    for (int i = first; i < first + chunk && i < count; ++i) {
      out << Declaration(system, variables[static_cast<size_t>(i)], i);
    }
    if (!WriteIfChanged(stem + std::to_string(k) + ".cpp", out.str())) return 1;
  }
  // Exit status 1 means that a file could not be written, 2 that the arguments were wrong.
  return WriteIfChanged(stem + "table.cpp", TableSource(system, variables)) ? 0 : 1;
}
