// Which Host and Origin a server takes, by the address and port that it was started on.
#include <gtest/gtest.h>

#include <string>

#include "RemoteSecurity.h"

namespace {

using QuorlanRemoteInternal::Request;
using QuorlanRemoteInternal::Response;
using QuorlanRemoteInternal::Security;

// The token is the server's own, so a refusal can come from the host or the origin alone. An empty
// origin leaves the header out, as in a request that names none.
bool Admits(Security& security, const std::string& host, const std::string& origin = "") {
  Request request;
  request.method = "GET";
  request.path = "/api/variables";
  request.headers.emplace("host", host);
  if (!origin.empty()) request.headers.emplace("origin", origin);
  request.headers.emplace("x-quorlan-token", security.Token());
  Response refusal;
  return security.Admit(request, refusal);
}

TEST(RemoteSecurityTest, HttpOwnPortMayBeLeftOutOnlyOnPort80) {
  Security onEighty("127.0.0.1", 80, {"rig.example"}, "t0k3n", 1000);
  Security onOther("127.0.0.1", 8080, {"rig.example"}, "t0k3n", 1000);
  struct Case {
    const char* host;
    const char* origin;
    bool onEighty;
    bool onOther;
  } cases[] = {
      {"127.0.0.1", "", true, false},
      {"127.0.0.1:80", "http://127.0.0.1", true, false},
      {"localhost", "http://localhost", true, false},
      {"rig.example", "http://rig.example", true, false},
      {"127.0.0.1:8080", "http://127.0.0.1:8080", false, true},
      {"[::1]:8080", "", false, true},
      {"evil.example", "", false, false},
      {"127.0.0.1", "http://evil.example", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.onEighty, Admits(onEighty, c.host, c.origin)) << c.host << " " << c.origin;
    EXPECT_EQ(c.onOther, Admits(onOther, c.host, c.origin)) << c.host << " " << c.origin;
  }
}

}  // namespace
