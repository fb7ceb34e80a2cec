// quorlan-vars --live against a real running application (live_application.cpp), inside a fresh
// settings directory: what each command prints and exits with, compared with the same command
// on the stored-value file that the application saves there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/QuorlanVarsTest.h"
#include "tools/live/ServedProcess.h"

namespace {

using Cells = std::vector<std::string>;

// `text` with every `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The table's rows, each cut into its cells at the runs of two spaces or more between columns.
std::vector<Cells> TableCells(const std::string& table) {
  std::vector<Cells> rows;
  size_t at = 0;
  for (size_t end; (end = table.find('\n', at)) != std::string::npos; at = end + 1) {
    Cells cells(1);
    for (size_t i = at; i < end; ++i) {
      if (table.compare(i, 2, "  ") != 0) {
        cells.back() += table[i];
        continue;
      }
      while (i + 1 < end && table[i + 1] == ' ') ++i;
      cells.emplace_back();
    }
    rows.push_back(cells);
  }
  return rows;
}

class QuorlanVarsLiveTest : public QuorlanVarsTest {
 protected:
  void SetUp() override {
    QuorlanVarsTest::SetUp();
    application_ =
        std::make_unique<ServedProcess>(std::vector<std::string>{QUORLAN_LIVE_APPLICATION_PATH});
    url_ = application_->ReadLine(10);
    ASSERT_EQ(0u, url_.rfind("http://127.0.0.1:", 0)) << "no URL: '" << url_ << "'";
    shown_ = url_.substr(0, url_.find('?'));
    token_ = url_.substr(url_.find("token=") + 6);
    ASSERT_EQ(64u, token_.size()) << url_;
  }
  void TearDown() override {
    if (application_) {
      EXPECT_EQ(0, application_->Stop());
    }
    QuorlanVarsTest::TearDown();
  }

  // The command on the application at `url`.
  static std::vector<std::string> On(const std::string& url, std::vector<std::string> command) {
    command.insert(command.begin(), {"--live", url});
    return command;
  }
  std::vector<std::string> Live(const std::vector<std::string>& command) const {
    return On(url_, command);
  }

  // The file's messages name the file where the application's name its URL.
  std::string AsLive(const std::string& message) const {
    return Replaced(message, FileText(), shown_);
  }

  std::unique_ptr<ServedProcess> application_;
  std::string url_;    // as the application printed it
  std::string shown_;  // without the token
  std::string token_;
};

TEST_F(QuorlanVarsLiveTest, ListShowsTheCellsThatTheSavedFileShows) {
  Succeed(Live({"set", "Live.Solver.Steps", "42"}));  // the application saves every variable
  const std::vector<Cells> live = TableCells(Succeed(Live({"list"})));
  const std::vector<Cells> file = TableCells(Succeed({"list"}));
  ASSERT_EQ(6u, live.size());
  ASSERT_EQ(file.size(), live.size());
  EXPECT_EQ((Cells{"NAME", "VALUE", "DEFAULT", "TOOLTIP", "LOCATION"}), live[0]);
  for (size_t row = 1; row < live.size(); ++row) {
    ASSERT_EQ(5u, live[row].size()) << live[row][0];
    Cells expected = file[row];
    // The file's element at its default is one that the library skips; the variable's own
    // value is at its default, and in use.
    if (expected[2] == "yes (not used)") expected[2] = "yes";
    EXPECT_EQ(expected, live[row]);
  }
  EXPECT_EQ((Cells{"Live.Solver.Steps", "42", "no", "Steps per frame"}),
            Cells(live[5].begin(), live[5].begin() + 4));
}

// Each change, then the value that get gives live and the one that the saved file holds.
TEST_F(QuorlanVarsLiveTest, ChangesAreAppliedAndSavedOrRefusedWithNothingChanged) {
  struct Case {
    std::vector<std::string> command;
    int exitCode;
    const char* output;  // its lines, with URL for the URL without the token
    const char* name;
    const char* value;  // of `name` after it, live and in the file
  } cases[] = {
      {{"set", "Live.Solver.Steps", "42"},
       0,
       "Live.Solver.Steps: 10 -> 42 in URL\n",
       "Live.Solver.Steps",
       "42"},
      {{"set", "Live.Solver.Steps", "abc"}, 2, "", "Live.Solver.Steps", "42"},
      // Read as the stored file's texts are: what the file's set --type refuses without --raw,
      // the application reads as the variable would, and the tool says what it took.
      {{"set", "Live.Solver.Steps", "1.5"},
       0,
       "Live.Solver.Steps: 42 -> 1 in URL\nthe application took '1.5' as 1\n",
       "Live.Solver.Steps",
       "1"},
      {{"set", "Live.Solver.Steps", "500"},
       0,
       "Live.Solver.Steps: 1 -> 100 in URL\nthe application took '500' as 100\n",
       "Live.Solver.Steps",
       "100"},
      {{"set", "Live.Solver.Relaxation", "1e-1"},
       0,
       "Live.Solver.Relaxation: 0.5 -> 0.1 in URL\nthe application took '1e-1' as 0.1\n",
       "Live.Solver.Relaxation",
       "0.1"},
      {{"set", "Live.Mesh.ShowEdges", "yes"}, 2, "", "Live.Mesh.ShowEdges", "false"},
      {{"set", "Live.Mesh.ShowEdges", "1"},
       0,
       "Live.Mesh.ShowEdges: false -> true in URL\nthe application took '1' as true\n",
       "Live.Mesh.ShowEdges",
       "true"},
      {{"set", "Live.Output.Folder", "a b\tc"},
       0,
       "Live.Output.Folder: dumps -> a b\tc in URL\n",
       "Live.Output.Folder",
       "a b\tc"},
      {{"set", "Live.Locked.Seed", "8"}, 2, "", "Live.Locked.Seed", "7"},
      {{"reset", "Live.Solver.Steps"},
       0,
       "Live.Solver.Steps: 100 -> 10 (its default) in URL\n",
       "Live.Solver.Steps",
       "10"},
      {{"reset", "Live.Solver.Steps"},
       0,
       "Live.Solver.Steps: already at its default 10 in URL\n",
       "Live.Solver.Steps",
       "10"},
      {{"reset", "Live.Locked.Seed"}, 2, "", "Live.Locked.Seed", "7"},
      {{"reset", "--all"},
       0,
       "Live.Mesh.ShowEdges: true -> false\nLive.Output.Folder: a b\tc -> dumps\n"
       "Live.Solver.Relaxation: 0.1 -> 0.5\n"
       "reset 3 of 5 variables to their defaults in URL\n",
       "Live.Output.Folder",
       "dumps"},
      {{"reset", "--all"},
       0,
       "reset 0 of 5 variables to their defaults in URL\n",
       "Live.Mesh.ShowEdges",
       "false"},
  };
  for (const Case& c : cases) {
    const std::string shown = c.command[0] + " " + c.command[1];
    const std::string before = Read();
    ToolResult result = Vars(Live(c.command));
    EXPECT_EQ(c.exitCode, result.exitCode) << shown << ": " << result.error;
    EXPECT_EQ(Replaced(c.output, "URL", shown_), result.output) << shown;
    if (c.exitCode != 0) {
      EXPECT_NE(std::string::npos, result.error.find("nothing was changed")) << result.error;
      EXPECT_EQ(before, Read()) << shown;
    }
    EXPECT_EQ(std::string(c.value) + "\n", Succeed(Live({"get", c.name}))) << shown;
    if (Exists()) {
      const std::string stored = Succeed({"get", c.name});
      EXPECT_EQ(0u, stored.rfind(c.value, 0)) << shown << ": " << stored;
    }
  }
}

// A name that the application does not have: the file commands' message and exit status, with
// the closest names, and nothing sent that would change anything.
TEST_F(QuorlanVarsLiveTest, AnUnknownNameFailsAsOnTheFile) {
  Succeed(Live({"set", "Live.Solver.Steps", "42"}));
  const std::vector<std::vector<std::string>> commands = {
      {"get", "Live.Solver.Step"}, {"reset", "Live.Solver.Step"}, {"get", "Completely.Else"}};
  for (const std::vector<std::string>& command : commands) {
    const std::string before = Read();
    const std::string onFile = Fail(command, 1);
    EXPECT_EQ(AsLive(onFile), Fail(Live(command), 1)) << command[1];
    EXPECT_EQ(before, Read());
  }
  // Of several names, one unknown resets none.
  EXPECT_EQ(
      "quorlan-vars: no variable 'Nope' in '" + shown_ + "'; quorlan-vars list shows every name\n",
      Fail(Live({"reset", "Live.Solver.Steps", "Nope"}), 1));
  EXPECT_EQ("42\n", Succeed(Live({"get", "Live.Solver.Steps"})));
  // The file's set offers --add, which the application's variables do not take.
  const std::string onFile = Fail({"set", "Live.Solver.Step", "1"}, 1);
  EXPECT_EQ(AsLive(onFile.substr(0, onFile.find("; add it with --add"))) + "\n",
            Fail(Live({"set", "Live.Solver.Step", "1"}), 1));
}

TEST_F(QuorlanVarsLiveTest, AWrongTokenOrNoApplicationIsAFailureThatNeverShowsTheToken) {
  const std::string wrong = url_.substr(0, url_.size() - 1) + (url_.back() == '0' ? "1" : "0");
  const std::string refused = Fail(On(wrong, {"get", "Live.Solver.Steps"}), 2);
  EXPECT_NE(std::string::npos, refused.find("refused the token")) << refused;
  EXPECT_EQ(std::string::npos, refused.find(token_.substr(0, 16)));
  Fail(On(wrong, {"set", "Live.Solver.Steps", "5"}), 2);
  EXPECT_EQ("10\n", Succeed(Live({"get", "Live.Solver.Steps"})));

  ASSERT_EQ(0, application_->Stop());
  application_.reset();
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"list"}, {"get", "Live.Solver.Steps"}, {"reset", "--all"}}) {
    const std::string gone = Fail(Live(command), 2);
    EXPECT_NE(std::string::npos, gone.find("cannot reach the application at " + shown_)) << gone;
    EXPECT_EQ(std::string::npos, gone.find(token_.substr(0, 16)));
  }
}

// A change waits for the application's next Poll; one that does not come in time is withdrawn.
TEST_F(QuorlanVarsLiveTest, AnApplicationThatStopsPollingRefusesChangesWithNothingChanged) {
  ASSERT_TRUE(application_->WriteLine("pause"));
  ASSERT_EQ("pause", application_->ReadLine(10));
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"set", "Live.Solver.Steps", "42"}, {"reset", "Live.Solver.Steps"}}) {
    const std::string error = Fail(Live(command), 2);
    EXPECT_NE(std::string::npos, error.find("did not answer in time")) << error;
    EXPECT_NE(std::string::npos, error.find("nothing was changed")) << error;
  }
  ASSERT_TRUE(application_->WriteLine("resume"));
  ASSERT_EQ("resume", application_->ReadLine(10));
  EXPECT_EQ("10\n", Succeed(Live({"get", "Live.Solver.Steps"})));
  EXPECT_FALSE(Exists());
}

TEST_F(QuorlanVarsLiveTest, UsageErrorsAndUnusableUrlsSendNothing) {
  const std::string port = shown_.substr(shown_.rfind(':'));
  const std::vector<std::vector<std::string>> cases = {
      Live({"path"}),
      Live({"export"}),
      Live({"diff", "a.xml"}),
      Live({"list", "--file", "a.xml"}),
      Live({"get", "Live.Solver.Steps", "--testing"}),
      Live({"set", "Live.Solver.Steps", "5", "--add"}),
      Live({"set", "Live.Solver.Steps", "5", "--type", "int"}),
      Live({"set", "Live.Solver.Steps", "5", "--raw"}),
      Live({"set", "Live.Solver.Steps"}),
      Live({"set", "Live.Solver.Steps", "a\x01"}),
      Live({"reset"}),
      Live({"reset", "Live.Solver.Steps", "--all"}),
      Live({"list", "--all"}),
      On("https://127.0.0.1" + port + "?token=" + token_, {"list"}),
      On("ftp://127.0.0.1" + port + "?token=" + token_, {"list"}),
      On(shown_, {"list"}),
      On(shown_ + "?token=", {"list"}),
      On("http://127.0.0.1:99999/?token=" + token_, {"list"}),
      On("http://:1/?token=" + token_, {"list"}),
  };
  for (const auto& arguments : cases) Fail(arguments, 2);
  EXPECT_EQ("10\n", Succeed(Live({"get", "Live.Solver.Steps"})));
  EXPECT_FALSE(Exists());  // nothing was ever saved
}

TEST_F(QuorlanVarsLiveTest, HelpSaysHowToReachTheApplication) {
  const std::string help = Succeed({"--help"});
  EXPECT_NE(std::string::npos, help.find("--live URL")) << help;
  EXPECT_NE(std::string::npos, help.find("http://HOST:PORT/?token=TOKEN")) << help;
}

}  // namespace
