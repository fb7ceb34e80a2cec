// The API's answers and changes: the list and its entries, sets by value and by text, resets,
// and one write of the stored file for each finished edit.
#include <cmath>
#include <limits>

#include "RemoteTest.h"
#include "support/ColourVariable.h"

namespace {

// Checks what the web panel answers over HTTP and what those requests do to the variables and the
// stored file. A test prepares variables or hints on its own thread, then sends a request through
// the fixture, which polls until the answer is there, so the variables can be read directly
// afterwards. Answers are parsed as JSON, and an entry is picked from the list by name, with a
// null value when the name is absent. Tests of saving compare `writes_`, which starts at 0 and
// counts on through the whole test.
nlohmann::json Find(const nlohmann::json& list, const std::string& name) {
  for (const nlohmann::json& entry : list["variables"]) {
    if (entry["name"] == name) return entry;
  }
  return nlohmann::json();
}

TEST_F(RemoteTest, TheListHoldsEveryVariableWithItsFieldsByType) {
  ColourVariable colour("Remote.Colour", "#112233");
  QuorlanSetHint("Remote.Count", QuorlanHint::Range(1, 10, 2));
  // Not saved, but 7 differs from the default 5, so the entry must report `isDefault` false and
  // still give both numbers.
  count_.SetValue(7, false);
  Poll();
  const nlohmann::json list = Json(Get("/api/variables"));
  EXPECT_GE(list["frame"].get<int>(), 1);
  EXPECT_EQ(false, list["readOnly"]);
  EXPECT_TRUE(list["status"].contains("line"));
  const nlohmann::json count = Find(list, "Remote.Count");
  // Whole objects are compared, so a missing or an additional field fails the test too. Key order
  // does not matter, and numbers compare by value, so 1 and 1.0 would be equal.
  EXPECT_EQ(nlohmann::json::parse(R"({"name": "Remote.Count", "type": "int", "value": 7,
      "text": "7", "default": 5, "defaultText": "5", "hasDefault": true, "isDefault": false,
      "tooltip": "A number", "file": "remote.cpp", "line": 2,
      "hint": {"range": [1.0, 10.0], "step": 2.0}})"),
            count);
  struct {
    const char* name;
    const char* type;
    nlohmann::json value;
  } cases[] = {{"Remote.Flag", "bool", false},
               {"Remote.Scale", "double", 1.5},
               {"Remote.Label", "string", "abc"},
               {"Remote.Colour", "other", "#112233"}};
  // These four still hold their defaults and have no hint, so the `hint` key must be absent, not
  // null.
  for (const auto& c : cases) {
    const nlohmann::json entry = Find(list, c.name);
    EXPECT_EQ(c.type, entry["type"]) << c.name;
    EXPECT_EQ(c.value, entry["value"]) << c.name;
    EXPECT_EQ(true, entry["isDefault"]) << c.name;
    EXPECT_FALSE(entry.contains("hint")) << c.name;
  }
  // The application's own class knows its default only while it holds it.
  colour.SetValueString("#445566", false);
  Poll();
  const nlohmann::json changed = Find(Json(Get("/api/variables")), "Remote.Colour");
  EXPECT_EQ(false, changed["hasDefault"]);
  EXPECT_FALSE(changed.contains("default"));
}

// JSON has no infinity or NaN, so the value must be null, and only the text tells the three apart.
TEST_F(RemoteTest, ADoubleThatIsNotFiniteIsNullWithItsText) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{std::numeric_limits<double>::infinity(), "inf"},
               {-std::numeric_limits<double>::infinity(), "-inf"},
               {std::nan(""), "nan"}};
  for (const auto& c : cases) {
    scale_.SetValue(c.value, false);
    Poll();
    const nlohmann::json entry = Json(Get("/api/variable?name=Remote.Scale"))["variable"];
    EXPECT_TRUE(entry["value"].is_null()) << c.text;
    EXPECT_EQ(c.text, entry["text"]);
  }
}

TEST_F(RemoteTest, ASetChangesTheValueAndAnswersTheEntry) {
  const struct {
    const char* body;
    const char* name;
    const char* text;
  } cases[] = {
      {R"({"name": "Remote.Flag", "value": true})", "Remote.Flag", "true"},
      {R"({"name": "Remote.Count", "value": 42})", "Remote.Count", "42"},
      {R"({"name": "Remote.Count", "text": "-3"})", "Remote.Count", "-3"},
      {R"({"name": "Remote.Scale", "value": 2})", "Remote.Scale", "2"},
      {R"({"name": "Remote.Scale", "text": "inf"})", "Remote.Scale", "inf"},
      {R"({"name": "Remote.Label", "value": "xyz"})", "Remote.Label", "xyz"},
      {R"({"name": "Remote.Flag", "text": "0"})", "Remote.Flag", "false"},
  };
  // The cases run in order on the same variables. The first turns the flag on, so the last, with
  // the text 0, has a real change to make back to false.
  for (const auto& c : cases) {
    const httplib::Result answer = Post("/api/set", c.body);
    ASSERT_EQ(200, Status(answer)) << c.body << " " << (answer ? answer->body : "");
    EXPECT_EQ(c.text, Json(answer)["variable"]["text"]) << c.body;
    // Reads the variable itself, so an answer that only echoed the request would not pass.
    EXPECT_EQ(c.text, VEKUtDebugVariable::GetByName(c.name)->GetValueString().ToStdString());
  }
}

TEST_F(RemoteTest, ANumberIsKeptWithinTheHintsRange) {
  QuorlanSetHint("Remote.Count", QuorlanHint::Range(1, 10));
  QuorlanSetHint("Remote.Scale", QuorlanHint::Range(0, 1));
  // Out of range is no refusal: 50 becomes the upper bound 10 and the text -4 becomes the lower
  // bound 0, both answered with 200.
  EXPECT_EQ(200, Status(Post("/api/set", R"({"name": "Remote.Count", "value": 50})")));
  EXPECT_EQ(200, Status(Post("/api/set", R"({"name": "Remote.Scale", "text": "-4"})")));
  EXPECT_EQ(10, count_.GetValue());
  EXPECT_EQ(0.0, scale_.GetValue());
}

TEST_F(RemoteTest, LiveSetsWriteNothingAndTheSetThatFinishesTheEditWritesOnce) {
  for (int value : {6, 7, 8}) {
    const std::string body =
        R"({"name": "Remote.Count", "save": false, "value": )" + std::to_string(value) + "}";
    EXPECT_EQ(200, Status(Post("/api/set", body)));
  }
  EXPECT_EQ(8, count_.GetValue());
  EXPECT_EQ(0, writes_);
  // The same value that the live sets reached: still the one write that keeps it.
  EXPECT_EQ(200, Status(Post("/api/set", R"({"name": "Remote.Count", "value": 8})")));
  // Further Polls give a late or repeated write the chance to show before the count is checked.
  for (int i = 0; i < 3; ++i) Poll();
  EXPECT_EQ(1, writes_);
  EXPECT_EQ("8", last_.Get("Remote.Count", "Value"));

  // The same for a text, through the type's own reading.
  EXPECT_EQ(200, Status(Post("/api/set", R"({"name": "Remote.Label", "save": false,
                                             "value": "ab"})")));
  EXPECT_EQ(200, Status(Post("/api/set", R"({"name": "Remote.Label", "value": "ab"})")));
  for (int i = 0; i < 3; ++i) Poll();
  // The count runs on from the first half: one write for the number, one for the text.
  EXPECT_EQ(2, writes_);
  EXPECT_EQ("ab", last_.Get("Remote.Label", "Value"));
}

TEST_F(RemoteTest, AResetOfAGroupIsOneWrite) {
  // Both leave their defaults without a save, so the single write counted below comes from the
  // reset.
  count_.SetValue(9, false);
  scale_.SetValue(3, false);
  const httplib::Result answer =
      Post("/api/reset", R"({"names": ["Remote.Count", "Remote.Scale"]})");
  ASSERT_EQ(200, Status(answer));
  for (int i = 0; i < 3; ++i) Poll();
  EXPECT_EQ(1, writes_);
  EXPECT_EQ(5, count_.GetValue());
  EXPECT_EQ(1.5, scale_.GetValue());
  EXPECT_EQ(2u, Json(answer)["variables"].size());
  EXPECT_EQ(true, Json(answer)["variables"][0]["isDefault"]);
}

TEST_F(RemoteTest, ThePageAndItsFilesAreServedWithTheToken) {
  const httplib::Result page = Get("/");
  // ASSERT and not EXPECT, because the lines below dereference the result, which holds no response
  // when the request failed.
  ASSERT_EQ(200, Status(page));
  EXPECT_EQ("text/html; charset=utf-8", page->get_header_value("Content-Type"));
  EXPECT_NE(std::string::npos, page->body.find("quorlan.js?token=" + token_));
  EXPECT_NE("", page->get_header_value("Content-Security-Policy"));
  EXPECT_EQ("no-store", page->get_header_value("Cache-Control"));
  EXPECT_FALSE(page->has_header("Access-Control-Allow-Origin"));
  // The API's answers, refusals too, carry the same headers, and no page's policy.
  const httplib::Result list = Get("/api/variables");
  const httplib::Result refused =
      Call([](httplib::Client& client) { return client.Get("/api/variables"); });
  ASSERT_EQ(200, Status(list));
  ASSERT_EQ(401, Status(refused));
  for (const httplib::Response* answer : {&*list, &*refused}) {
    EXPECT_EQ("nosniff", answer->get_header_value("X-Content-Type-Options"));
    EXPECT_EQ("no-referrer", answer->get_header_value("Referrer-Policy"));
    EXPECT_EQ("no-store", answer->get_header_value("Cache-Control"));
    EXPECT_FALSE(answer->has_header("Content-Security-Policy"));
  }
  EXPECT_EQ(200, Status(Get("/quorlan.js")));
  EXPECT_EQ(200, Status(Get("/quorlan.css")));
  EXPECT_EQ(404, Status(Get("/index.html")));
  EXPECT_EQ(404, Status(Get("/../CMakeLists.txt")));
}

TEST_F(RemoteTest, StartRefusesASecondStartAndATakenPort) {
  EXPECT_FALSE(remote_.Start("127.0.0.1", 0));
  EXPECT_NE(std::string::npos, remote_.Error().find("already running"));
  QuorlanRemote other;
  // `remote_` holds this port, so the start must fail and leave an empty URL and port 0 behind.
  EXPECT_FALSE(other.Start("127.0.0.1", remote_.Port()));
  EXPECT_NE("", other.Error());
  EXPECT_EQ("", other.Url());
  EXPECT_EQ(0, other.Port());
  // A failed start does not use the object up: it can start on another port, and the old error is
  // cleared.
  EXPECT_TRUE(other.Start("127.0.0.1", 0)) << other.Error();
  EXPECT_EQ("", other.Error());
  EXPECT_NE(remote_.Url(), other.Url()) << "each start has its own port and token";
}

}  // namespace
