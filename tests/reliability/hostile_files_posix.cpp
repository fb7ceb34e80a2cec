// Stored-value files that are damaged, foreign or made to hurt the reader, each read by the probe
// in a fresh process. The probe must end normally, adopt exactly what the reading rules give,
// and its next save must write a well-formed file. A file that cannot be parsed is first kept
// beside as "VEKUtDebugVariables.xml.bad", byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "reliability/ProbeProcess_posix.h"
#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

namespace {

namespace fs = std::filesystem;

// The print step's output when nothing was adopted, one line per variable in name order. It
// repeats the defaults in the steps of ReadAndSave, so a change to either needs the same change in
// the other.
const char kDefaults[] = "B=false|default\nD=0.5|default\nI=1|default\nS=default|default\n";

std::string Garbage() {
  // The seed is fixed and the standard defines this generator's sequence, so each run reads the
  // same bytes and a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(4096, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Each element is the child of the one before and stores its own depth as the value of I.
// Nested(100000) therefore holds 0 to 99999, and the expected I=99999 shows that the innermost
// element was reached and that the last value stands.
std::string Nested(int depth) {
  std::string text = "<VEKUtDebugVariables>";
  for (int i = 0; i < depth; ++i) {
    text += "<VEKUtDebugVariable Name=\"I\" Value=\"" + std::to_string(i) + "\">";
  }
  for (int i = 0; i < depth; ++i) text += "</VEKUtDebugVariable>";
  return text + "</VEKUtDebugVariables>";
}

// Every entity is ten references to the one before: lol1 stands for 10 copies of "lol", lol9 for
// 10^9, about 3 GB if expanded. The case expects the reference itself, "&lol9;", as the value of
// S.
std::string BillionLaughs() {
  std::string dtd = "<!DOCTYPE VEKUtDebugVariables [\n<!ENTITY lol0 \"lol\">\n";
  for (int i = 1; i <= 9; ++i) {
    dtd += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) dtd += "&lol" + std::to_string(i - 1) + ";";
    dtd += "\">\n";
  }
  return StoredDocument(StoredElement("Name=\"S\" Value=\"&lol9;\" IsDefault=\"false\""),
                        dtd + "]>\n");
}

// UTF-16 with a byte order mark, from a text in UTF-8 that holds two- and three-byte sequences
// only (no surrogate pairs).
std::string Utf16(const std::string& utf8, bool bigEndian) {
  std::u16string units;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length and the top bits, and each further byte adds six. For E2 82
    // AC the length is 3 and the unit goes from 0x2 to 0x82 to 0x20AC, the euro sign.
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
    char16_t unit = length == 1 ? c : length == 2 ? (c & 0x1F) : (c & 0x0F);
    for (int k = 1; k < length; ++k) {
      unit = static_cast<char16_t>((unit << 6) | (utf8[i + k] & 0x3F));
    }
    units.push_back(unit);
    i += static_cast<size_t>(length);
  }
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : units) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    // The braces build a string of exactly these two characters, including the zero high byte of
    // an ASCII unit. Parentheses would mean a repeat count and a character.
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// The value of S mixes one-, two- and three-byte sequences, so that each length Utf16 handles is
// used.
const std::string kUtf16Content =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<VEKUtDebugVariables>" +
    StoredElement("Name=\"S\" Value=\"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\" IsDefault=\"false\"") +
    StoredElement("Name=\"I\" Value=\"5\" IsDefault=\"false\"") + "</VEKUtDebugVariables>\n";

// About 100 MB: many stored values of variables this process does not declare, then one it does.
std::string Huge(size_t bytes, size_t* elements) {
  std::string text = "<?xml version=\"1.0\"?>\n<VEKUtDebugVariables>\n";
  // The spare 4096 bytes hold the line that crosses the limit, at most 255 characters, so the loop
  // appends without reallocating the large text.
  text.reserve(bytes + 4096);
  char line[256];
  *elements = 0;
  // The size is tested before each line is added, so the text ends less than one line past
  // `bytes`. A line takes 125 characters plus two numbers, 137 with six digits, which makes about
  // 767,000 elements for 100 MiB.
  while (text.size() < bytes) {
    std::snprintf(line, sizeof line,
                  "\t<VEKUtDebugVariable Name=\"Generated.%09zu\" ToolTip=\"padding\" "
                  "Value=\"%zu\" IsDefault=\"false\" File=\"generated.cpp\" Line=\"%zu\" />\n",
                  *elements, *elements, *elements);
    text += line;
    ++*elements;
  }
  // The one declared variable comes last, so its value 77 can be adopted only by a reader that got
  // through everything before it. `elements` does not count it.
  return text + StoredElement("Name=\"I\" Value=\"77\" IsDefault=\"false\"") +
         "</VEKUtDebugVariables>\n";
}

class HostileFileTest : public SettingsDirectory {
 protected:
  // The names in the settings directory that belong to the stored-value file.
  std::vector<std::string> StoreEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      // The prefix leaves out other files a test puts here, such as secret.txt, but still catches
      // any leftover whose name begins like the stored file's.
      if (name.rfind("VEKUtDebugVariables", 0) == 0) names.push_back(name);
    }
    // Directory iteration has no defined order, and the caller compares with an ordered list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // The probe reads `content` and then saves; the outcome is checked as described above.
  ProbeResult ReadAndSave(const std::string& content, const std::string& printed, bool keptAside) {
    Write(content);
    ProbeOptions options;
    // This is well above the 120 seconds that the large-file test allows, so a slow read fails
    // there with its measured time instead of being killed at the default 60.
    options.timeoutSeconds = 300;
    // The print comes before the set, so the output shows what the start-up read adopted, and the
    // save that follows has a change to write.
    const ProbeResult result = RunProbe(
        {"bool:B:false", "double:D:0.5", "int:I:1", "string:S:default", "print", "set:I:42"},
        options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(0, result.exitCode);
    EXPECT_EQ(printed, result.output);

    const StoredFile saved = ReadStoredFile(File());
    EXPECT_TRUE(saved.wellFormed);
    // The whole list is compared, so stored values of undeclared variables, such as the Generated
    // ones, must be gone after the save.
    EXPECT_EQ((std::vector<std::string>{"B", "D", "I", "S"}), saved.Names());
    EXPECT_EQ("42", saved.Get("I", "Value"));
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
      const std::string name = line.substr(0, line.find('='));
      if (name == "I") continue;
      // The value runs from the first '=' to the last '|'. In "S=&lol9;|changed" these are at 1
      // and 8, which gives 6 characters, "&lol9;"; "S=|changed" gives an empty text.
      const std::string value =
          line.substr(line.find('=') + 1, line.rfind('|') - line.find('=') - 1);
      EXPECT_EQ(value, saved.Get(name, "Value")) << name;
    }

    std::vector<std::string> expected = {"VEKUtDebugVariables.xml"};
    if (keptAside) {
      expected.push_back("VEKUtDebugVariables.xml.bad");
      // A plain truth check keeps binary or very long contents out of the failure message.
      EXPECT_TRUE(content == Read("VEKUtDebugVariables.xml.bad")) << "not kept byte for byte";
    }
    // This also fails when a .bad copy exists although the file could be parsed.
    EXPECT_EQ(expected, StoreEntries());
    return result;
  }
};

TEST_F(HostileFileTest, EachFileIsSurvivedWithExactlyWhatTheRulesAdopt) {
  const fs::path secret = dir_ / "secret.txt";
  // The temporary stream closes at the end of the statement, so the text is on disk before any
  // probe starts. If the entity were resolved, this text would show up in S instead of "&leak;".
  std::ofstream(secret) << "c0nf1dential";
  const std::string external =
      StoredDocument(StoredElement("Name=\"S\" Value=\"&leak;\" IsDefault=\"false\""),
                     "<!DOCTYPE VEKUtDebugVariables [\n<!ENTITY leak SYSTEM \"file://" +
                         secret.string() + "\">\n]>\n");
  const struct {
    const char* name;
    std::string content;
    std::string printed;
    // True for content that does not parse as a document. A file that parses but holds a value its
    // variable refuses, such as 99999999999 for an int, leaves the default and makes no copy.
    bool keptAside;
  } cases[] = {
      {"empty", "", kDefaults, true},
      {"truncated in an element",
       "<VEKUtDebugVariables><VEKUtDebugVariable Name=\"I\" Value=\"5\" IsDefa", kDefaults, true},
      {"binary garbage", Garbage(), kDefaults, true},
      {"not XML at all", "I=5\nS=text\n", kDefaults, true},
      {"two roots",
       StoredDocument(StoredElement("Name=\"I\" Value=\"5\"")) + "<VEKUtDebugVariables/>",
       kDefaults, true},
      {"foreign root", "<Settings>" + StoredElement("Name=\"I\" Value=\"5\"") + "</Settings>",
       "B=false|default\nD=0.5|default\nI=5|changed\nS=default|default\n", false},
      {"nested 100,000 deep", Nested(100000),
       "B=false|default\nD=0.5|default\nI=99999|changed\nS=default|default\n", false},
      {"billion laughs", BillionLaughs(),
       "B=false|default\nD=0.5|default\nI=1|default\nS=&lol9;|changed\n", false},
      {"external entity", external,
       "B=false|default\nD=0.5|default\nI=1|default\nS=&leak;|changed\n", false},
      {"UTF-16 little-endian", Utf16(kUtf16Content, false),
       "B=false|default\nD=0.5|default\nI=5|changed\nS=\xC3\xA9t\xC3\xA9 \xE2\x82\xAC|changed\n",
       false},
      {"UTF-16 big-endian", Utf16(kUtf16Content, true),
       "B=false|default\nD=0.5|default\nI=5|changed\nS=\xC3\xA9t\xC3\xA9 \xE2\x82\xAC|changed\n",
       false},
      // The first of a repeated attribute counts; an absent attribute reads as an empty text,
      // which only the string accepts; an empty IsDefault hides nothing.
      {"missing, empty and repeated attributes",
       StoredDocument(StoredElement("Name=\"I\" Value=\"3\" Value=\"4\"") +
                      StoredElement("Name=\"S\"") + StoredElement("Value=\"9\"") +
                      StoredElement("Name=\"\" Value=\"8\"") +
                      StoredElement("Name=\"B\" Value=\"\"") +
                      StoredElement("Name=\"D\" Name=\"I\" Value=\"2.5\" IsDefault=\"\"")),
       "B=false|default\nD=2.5|changed\nI=3|changed\nS=|changed\n", false},
      {"int out of range", StoredDocument(StoredElement("Name=\"I\" Value=\"99999999999\"")),
       kDefaults, false},
      {"int not a number", StoredDocument(StoredElement("Name=\"I\" Value=\"abc\"")), kDefaults,
       false},
      {"double out of range", StoredDocument(StoredElement("Name=\"D\" Value=\"1e999\"")),
       kDefaults, false},
      {"bool in capitals", StoredDocument(StoredElement("Name=\"B\" Value=\"TRUE\"")), kDefaults,
       false},
      {"bool empty", StoredDocument(StoredElement("Name=\"B\" Value=\"\"")), kDefaults, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(File());
    // A copy left by an earlier case would be listed by StoreEntries and fail the next case that
    // expects none. Removing a file that is absent is no error.
    fs::remove(File("VEKUtDebugVariables.xml.bad"));
    ReadAndSave(c.content, c.printed, c.keptAside);
  }
}

TEST_F(HostileFileTest, HundredMegabytesAreReadInBoundedTimeAndMemory) {
  size_t elements = 0;
  const std::string huge = Huge(100u << 20, &elements);
  const ProbeResult result =
      ReadAndSave(huge, "B=false|default\nD=0.5|default\nI=77|changed\nS=default|default\n", false);
  // Printed before the limits are checked, so the figures are there on a failure too. The shifts
  // turn bytes and KiB into MiB.
  std::printf("%zu MB, %zu elements: %.2f s, peak %ld MB\n", huge.size() >> 20, elements,
              result.seconds, result.peakMemoryKiB >> 10);
  RecordProperty("seconds", std::to_string(result.seconds));
  RecordProperty("peak_memory_kib", std::to_string(result.peakMemoryKiB));
  EXPECT_LT(result.seconds, 120.0);
  // The peak is in KiB, so 3 << 20 is 3,145,728 KiB, or 3 GiB, about thirty times the size of the
  // file.
  EXPECT_LT(result.peakMemoryKiB, 3L << 20) << "more than 3 GiB";
}

}  // namespace
