// The fixture of the web panel's tests: a few variables of each type, the server on a free port
// of 127.0.0.1, and requests made over real sockets from a second thread while the test's own
// thread, which owns the variables, calls Poll. The stored-value file is looked at and removed
// after every change (a subscription runs after the change's save) and after every Poll (for the
// write of a batch), so that `writes_` counts every write, also two within one Poll.
#ifndef QUORLAN_TESTS_REMOTE_REMOTE_TEST_H
#define QUORLAN_TESTS_REMOTE_REMOTE_TEST_H

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <string>

#include "QuorlanHint.h"
#include "QuorlanRemote.h"
#include "QuorlanSubscription.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

class RemoteTest : public SettingsDirectory {
 protected:
  void SetUp() override {
    SettingsDirectory::SetUp();
    StartRemote(QuorlanRemoteOptions());
  }
  void TearDown() override {
    remote_.Stop();
    QuorlanClearAllHints();
    SettingsDirectory::TearDown();
  }

  void StartRemote(const QuorlanRemoteOptions& options) {
    remote_.Stop();
    ASSERT_TRUE(remote_.Start("127.0.0.1", 0, options)) << remote_.Error();
    const std::string url = remote_.Url();
    token_ = url.substr(url.find("token=") + 6);
  }

  // One Poll, as the application's frame makes it, with the file's writes counted.
  void Poll() {
    remote_.Poll();
    ++frames_;
    CountWrite();
  }
  void CountWrite() {
    if (!Exists()) return;
    ++writes_;
    last_ = ReadStoredFile(File());
    std::filesystem::remove(File());
  }

  // Runs `call` with a client of the server on another thread, polling here until it returns.
  httplib::Result Call(const std::function<httplib::Result(httplib::Client&)>& call,
                       bool poll = true) {
    auto answer = std::async(std::launch::async, [&] {
      httplib::Client client("127.0.0.1", remote_.Port());
      client.set_read_timeout(10);
      return call(client);
    });
    while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      if (poll) Poll();
    }
    return answer.get();
  }
  httplib::Headers Token() const { return {{"X-Quorlan-Token", token_}}; }
  httplib::Result Get(const std::string& path) {
    return Call([&](httplib::Client& client) { return client.Get(path, Token()); });
  }
  httplib::Result Post(const std::string& path, const std::string& body, bool poll = true) {
    return Call(
        [&](httplib::Client& client) {
          return client.Post(path, Token(), body, "application/json");
        },
        poll);
  }
  // The answer's body as JSON; fails the test when there is no answer.
  static nlohmann::json Json(const httplib::Result& result) {
    if (!result) {
      ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
      return nlohmann::json();
    }
    return nlohmann::json::parse(result->body, nullptr, false);
  }
  static int Status(const httplib::Result& result) { return result ? result->status : -1; }

  VEKUtDebugVariableBool flag_{"Remote.Flag", "A switch", false, "remote.cpp", 1};
  VEKUtDebugVariableInt count_{"Remote.Count", "A number", 5, "remote.cpp", 2};
  VEKUtDebugVariableDouble scale_{"Remote.Scale", "A factor", 1.5, "remote.cpp", 3};
  VEKUtDebugVariableString label_{"Remote.Label", "A text", "abc", "remote.cpp", 4};
  QuorlanSubscription writesSeen_ =
      QuorlanSubscription::ToAll([this](VEKUtDebugVariable&) { CountWrite(); });
  QuorlanRemote remote_;
  std::string token_;
  int frames_ = 0;
  int writes_ = 0;
  StoredFile last_;
};

#endif  // QUORLAN_TESTS_REMOTE_REMOTE_TEST_H
