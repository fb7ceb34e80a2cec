// Requests that the web panel refuses: each is answered with its status and a sentence, and
// changes no value and writes no file.
#include "RemoteTest.h"

namespace {

// Sends requests that the web panel must turn down, and a few close relatives that it must take.
// Many refusals are rows of data with a label, headers, a body and the expected status; `Check`
// posts such a row, looks at the status and the JSON error, then confirms that nothing changed. It
// compares with the fixture's starting values, so a test must call it before changing the number
// or the flag or causing a write. Tests with other options restart the server first, which gives
// it a new URL and token.
struct Refusal {
  const char* what;
  httplib::Headers headers;  // the token is added unless `token` is false
  std::string body;
  const char* contentType;
  int status;
  bool token = true;
};

class RemoteRefusalTest : public RemoteTest {
 protected:
  // Sends `refusal` as a POST /api/set and checks its answer and that nothing changed.
  void Check(const Refusal& refusal) {
    httplib::Headers headers = refusal.headers;
    // The headers are a multimap, so this adds a token and replaces none. A row that brings its
    // own therefore sets `token` to false.
    if (refusal.token) headers.emplace("X-Quorlan-Token", token_);
    const httplib::Result answer = Call([&](httplib::Client& client) {
      return client.Post("/api/set", headers, refusal.body, refusal.contentType);
    });
    EXPECT_EQ(refusal.status, Status(answer))
        << refusal.what << ": " << (answer ? answer->body : "no answer");
    if (answer && answer->status >= 400) {
      EXPECT_TRUE(Json(answer)["error"].is_string()) << refusal.what << ": " << answer->body;
      EXPECT_FALSE(answer->has_header("Access-Control-Allow-Origin"));
    }
    // A change or write that came only with a later Poll would show here.
    for (int i = 0; i < 3; ++i) Poll();
    EXPECT_EQ(5, count_.GetValue()) << refusal.what;
    EXPECT_FALSE(flag_.GetValue()) << refusal.what;
    EXPECT_EQ(0, writes_) << refusal.what;
  }
  std::string Here() const { return "127.0.0.1:" + std::to_string(remote_.Port()); }
};

// Valid in itself: 9 fits the int and differs from the starting 5, so a set that went through
// would be seen.
const char kSet[] = R"({"name": "Remote.Count", "value": 9})";

TEST_F(RemoteRefusalTest, EachRefusalChangesNothing) {
  // Well-formed JSON whose padding alone is 71,680 bytes, so its size and not its syntax gets it
  // refused.
  const std::string large =
      R"({"name": "Remote.Count", "value": 9, "pad": ")" + std::string(70 * 1024, 'x') + "\"}";
  const Refusal refusals[] = {
      {"no token", {}, kSet, "application/json", 401, false},
      {"a wrong token",
       {{"X-Quorlan-Token", std::string(64, '0')}},
       kSet,
       "application/json",
       401,
       false},
      {"a wrong token in the query", {}, kSet, "application/json", 401, false},
      {"another host",
       {{"Host", "evil.example:" + std::to_string(remote_.Port())}},
       kSet,
       "application/json",
       403},
      {"the right host on another port", {{"Host", "127.0.0.1:1"}}, kSet, "application/json", 403},
      {"another site's page", {{"Origin", "http://evil.example"}}, kSet, "application/json", 403},
      {"a secure origin of this host",
       {{"Origin", "https://" + Here()}},
       kSet,
       "application/json",
       403},
      {"a body too large", {}, large, "application/json", 413},
      {"an oversized header",
       {{"X-Padding", std::string(9000, 'p')}},
       kSet,
       "application/json",
       400},
      {"a form", {}, "name=Remote.Count&value=9", "application/x-www-form-urlencoded", 415},
      {"malformed JSON", {}, R"({"name": "Remote.Count", "value": )", "application/json", 400},
      {"no name", {}, R"({"value": 9})", "application/json", 400},
      {"both value and text",
       {},
       R"({"name": "Remote.Count", "value": 9, "text": "9"})",
       "application/json",
       400},
      {"neither value nor text", {}, R"({"name": "Remote.Count"})", "application/json", 400},
      {"a save that is no boolean",
       {},
       R"({"name": "Remote.Count", "value": 9, "save": 1})",
       "application/json",
       400},
      {"an unknown name", {}, R"({"name": "Remote.Nothing", "value": 9})", "application/json", 404},
  };
  // Values are not restored between rows, so a row that did change the number would make the later
  // ones fail too.
  for (const Refusal& refusal : refusals) Check(refusal);
}

TEST_F(RemoteRefusalTest, AValueOfTheWrongTypeIs422) {
  // A `value` must suit the variable's type, and a `text` must be readable as it. 1e10 and
  // 3000000000 are whole but beyond 2147483647, the largest 32-bit int.
  const char* bodies[] = {
      R"({"name": "Remote.Count", "value": 1.5})",
      R"({"name": "Remote.Count", "value": 1e10})",
      R"({"name": "Remote.Count", "value": 3000000000})",
      R"({"name": "Remote.Count", "value": "5"})",
      R"({"name": "Remote.Count", "value": true})",
      R"({"name": "Remote.Count", "text": "many"})",
      R"({"name": "Remote.Flag", "value": 1})",
      R"({"name": "Remote.Flag", "value": "true"})",
      R"({"name": "Remote.Flag", "text": "yes"})",
      R"({"name": "Remote.Scale", "value": "2"})",
      R"({"name": "Remote.Scale", "text": "wide"})",
      R"({"name": "Remote.Label", "value": 5})",
  };
  for (const char* body : bodies) Check({body, {}, body, "application/json", 422});
  // `Check` looks only at the number and the flag, so the other two variables are compared here.
  EXPECT_EQ(1.5, scale_.GetValue());
  EXPECT_EQ("abc", label_.GetValue().ToStdString());
}

TEST_F(RemoteRefusalTest, ANameThatAWrongTypeNamesIsSaidInTheMessage) {
  const httplib::Result answer = Post("/api/set", R"({"name": "Remote.Count", "value": 1.5})");
  EXPECT_EQ("Remote.Count is an int: 1.5 is not a whole number", Json(answer)["error"]);
}

TEST_F(RemoteRefusalTest, AReadOnlyHintRefusesSetsAndResets) {
  QuorlanSetHint("Remote.Count", QuorlanHint::ReadOnly());
  Check({"a read-only hint", {}, kSet, "application/json", 403});
  // 6 is not the default 5, so a reset that went through would show. This has to follow `Check`,
  // which expects 5.
  count_.SetValue(6, false);
  const httplib::Result answer =
      Post("/api/reset", R"({"names": ["Remote.Flag", "Remote.Count"]})");
  EXPECT_EQ(403, Status(answer));
  EXPECT_EQ(6, count_.GetValue());
}

TEST_F(RemoteRefusalTest, TheReadOnlyModeRefusesChangesAndSaysSoInTheList) {
  QuorlanRemoteOptions options;
  options.readOnly = true;
  StartRemote(options);
  Check({"the read-only mode", {}, kSet, "application/json", 403});
  EXPECT_EQ(true, Json(Get("/api/variables"))["readOnly"]);
}

TEST_F(RemoteRefusalTest, AnOriginOfThisHostAndTheTokenInTheQueryAreTaken) {
  // Sends no token header, so the token in the query must be enough. The origin differs from the
  // refused secure one only in its scheme.
  const httplib::Result answer = Call([&](httplib::Client& client) {
    return client.Post("/api/set?token=" + token_, {{"Origin", "http://" + Here()}},
                       R"({"name": "Remote.Count", "value": 9})", "application/json");
  });
  EXPECT_EQ(200, Status(answer));
  EXPECT_EQ(9, count_.GetValue());
}

TEST_F(RemoteRefusalTest, AnAllowedHostIsTakenAndLocalhostWhenBoundToLoopback) {
  QuorlanRemoteOptions options;
  options.allowedHosts = {"mybox.example"};
  StartRemote(options);
  const std::string port = ":" + std::to_string(remote_.Port());
  // The second name differs from the allowed one only in letter case. The last two are not in
  // `allowedHosts` and are taken because the server is bound to 127.0.0.1.
  for (const std::string host : {"mybox.example", "MyBox.Example", "localhost", "[::1]"}) {
    const httplib::Result answer = Call([&](httplib::Client& client) {
      httplib::Headers headers = Token();
      headers.emplace("Host", host + port);
      headers.emplace("Origin", "http://" + host + port);
      return client.Get("/api/variables", headers);
    });
    EXPECT_EQ(200, Status(answer)) << host;
  }
}

TEST_F(RemoteRefusalTest, ABurstBeyondTheRateIs429WithRetryAfter) {
  QuorlanRemoteOptions options;
  options.maxRequestsPerSecond = 20;
  StartRemote(options);
  // Written on the client's thread and read here only after Call has returned, so they need no
  // lock.
  int refused = 0;
  std::string retryAfter;
  Call([&](httplib::Client& client) {
    for (int i = 0; i < 60; ++i) {
      httplib::Result answer = client.Get("/api/variables", Token());
      if (answer && answer->status == 429) {
        ++refused;
        retryAfter = answer->get_header_value("Retry-After");
      }
    }
    return client.Get("/api/variables", Token());
  });
  // With 20 of the 60 let through, 40 are refused. The bound of 30 leaves room for ten more to
  // pass if the loop runs into another second.
  EXPECT_GE(refused, 30);
  EXPECT_EQ("1", retryAfter);
}

}  // namespace
