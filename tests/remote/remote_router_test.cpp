// The web panel without sockets, as a fuzz target or a benchmark drives it: requests as plain
// values, Poll on the same thread, and a page's outbox that stays bounded when it falls behind.
#include <gtest/gtest.h>

#include "RemoteLive.h"
#include "RemoteRouter.h"
#include "VEKUtDebugVariableInt.h"
#include "support/SettingsDirectory.h"

namespace {

using QuorlanRemoteInternal::Request;
using QuorlanRemoteInternal::Response;
using QuorlanRemoteInternal::Router;
using QuorlanRemoteInternal::RouterConfig;

class RemoteRouterTest : public SettingsDirectory {
 protected:
  // A set handled here blocks the test for the whole answer timeout, because the Poll that would
  // answer it runs on the same thread. The 50 ms keep that wait short.
  RouterConfig Config() {
    RouterConfig config;
    config.address = "127.0.0.1";
    config.port = 8080;
    config.token = std::string(64, 'a');
    config.options.answerTimeoutMs = 50;
    return config;
  }
  // Host and token have to agree with Config(), that is port 8080 and sixty-four times 'a', so
  // that a request gets past admission and its status tells about the route. The query is not
  // parsed from the path here; a test puts it into request.query itself.
  Request Make(const std::string& method, const std::string& path, const std::string& body = "") {
    Request request;
    request.method = method;
    request.path = path;
    request.headers = {{"host", "localhost:8080"}, {"x-quorlan-token", std::string(64, 'a')}};
    if (!body.empty()) request.headers.emplace("content-type", "application/json");
    request.body = body;
    return request;
  }
  VEKUtDebugVariableInt steps_{"Router.Steps", "Steps", 3, "router.cpp", 1};
};

TEST_F(RemoteRouterTest, ReadsComeFromThePollsSnapshotAndASetWithNoPollTimesOut) {
  Router router(Config());
  steps_.SetValue(4, false);
  EXPECT_NE(std::string::npos,
            router.Handle(Make("GET", "/api/variable")).body.find("names no variable"));
  Request get = Make("GET", "/api/variable");
  get.query.emplace("name", "Router.Steps");
  // The variable is already 4, but the answer is still 3: the router took its snapshot before the
  // SetValue, and a read does not look at the live variable. The Poll below renews the snapshot.
  EXPECT_NE(std::string::npos, router.Handle(get).body.find("\"value\":3"));
  router.Poll();
  EXPECT_NE(std::string::npos, router.Handle(get).body.find("\"value\":4"));
  Request unknown = Make("GET", "/api/variable");
  unknown.query.emplace("name", "Router.Nothing");
  EXPECT_EQ(404, router.Handle(unknown).status);
  // Handle waits 50 ms for a Poll that cannot come, since this thread is inside Handle, and then
  // gives up with 503.
  const Response set =
      router.Handle(Make("POST", "/api/set", R"({"name": "Router.Steps", "value": 9})"));
  EXPECT_EQ(503, set.status);
  // This Poll comes after the 503. The expired change must not be applied now, as the sender was
  // told that it failed, so the value stays 4 and does not become 9.
  router.Poll();
  EXPECT_EQ(4, steps_.GetValue());
}

TEST(RemoteLiveTest, APageThatFallsBehindGetsTheListInPlaceOfItsBacklog) {
  // One place and an outbox limit of 4: the three events sent first fit, the ten sent later do
  // not.
  QuorlanRemoteInternal::LiveClients live(1, 4);
  std::shared_ptr<QuorlanRemoteInternal::LiveClient> page = live.Join();
  ASSERT_TRUE(page);
  EXPECT_FALSE(live.Join()) << "one place only";
  std::vector<std::string> events;
  bool list = false;
  ASSERT_TRUE(live.Next(*page, events, list, std::chrono::milliseconds(0)));
  EXPECT_TRUE(list) << "the list comes first";
  for (int i = 0; i < 3; ++i) live.Send("event " + std::to_string(i));
  ASSERT_TRUE(live.Next(*page, events, list, std::chrono::milliseconds(0)));
  EXPECT_FALSE(list);
  EXPECT_EQ(3u, events.size());
  for (int i = 0; i < 10; ++i) live.Send("event " + std::to_string(i));
  ASSERT_TRUE(live.Next(*page, events, list, std::chrono::milliseconds(0)));
  EXPECT_TRUE(list);
  // The vector still held three events from the call before, so Next has to empty it when it
  // reports the list instead of a backlog.
  EXPECT_TRUE(events.empty());
  live.Close();
  EXPECT_FALSE(live.Next(*page, events, list, std::chrono::milliseconds(0)));
}

}  // namespace
