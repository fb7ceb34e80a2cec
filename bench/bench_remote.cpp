// The web panel's throughput and latency at N variables of all four types: the list and a set
// over real HTTP on 127.0.0.1 from keep-alive clients while an application thread polls at 60
// frames a second, the same requests answered in the process by the request handler, the cost
// of a Poll, and the time from an edit sent to its value applied.
//
//   bench_remote [--edits=COUNT] N... [Google Benchmark flags]
//
// Persistence is off (the caller leaves NOXDevelopmentStage unset): no set writes a file. The
// rate limit is raised in the options here, so that it never answers 429.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "QuorlanRemote.h"
#include "RemoteRouter.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);
// The int that every set changes: "G000.V00001".
constexpr int kTarget = 1;

QuorlanRemoteOptions Options() {
  QuorlanRemoteOptions options;
  options.maxRequestsPerSecond = 1 << 30;
  options.maxConnections = 16;
  return options;
}

// N variables in groups of 100, as the panel's benchmark declares them: "G042.V04217".
class Variables {
 public:
  explicit Variables(int n) {
    for (int i = 0; i < n; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "G%03d.V%05d", i / 100, i);
      if (i % 4 == 0) {
        all_.push_back(std::make_unique<VEKUtDebugVariableBool>(name, "a switch", false, "b", i));
      } else if (i % 4 == 1) {
        all_.push_back(std::make_unique<VEKUtDebugVariableInt>(name, "a count", i, "b", i));
      } else if (i % 4 == 2) {
        all_.push_back(std::make_unique<VEKUtDebugVariableDouble>(name, "a factor", 0.5, "b", i));
      } else {
        all_.push_back(std::make_unique<VEKUtDebugVariableString>(name, "a text", "abc", "b", i));
      }
    }
  }
  int Count() const { return static_cast<int>(all_.size()); }
  VEKUtDebugVariableInt& Target() { return *all_[kTarget]->ToDbgInt(); }

 private:
  std::vector<std::unique_ptr<VEKUtDebugVariable>> all_;
};

// The variables of the size measured last; a new size replaces them.
Variables& VariablesOf(int n) {
  static std::unique_ptr<Variables> variables;
  if (!variables || variables->Count() != n) {
    variables.reset();
    variables = std::make_unique<Variables>(n);
  }
  return *variables;
}

// The server, and an application thread that owns the variables while it runs: it polls at 60
// frames a second and notes when the target took each new value.
class Application {
 public:
  explicit Application(Variables& variables) : variables_(variables) {
    if (!remote_.Start("127.0.0.1", 0, Options())) {
      std::fprintf(stderr, "bench_remote: %s\n", remote_.Error().c_str());
      std::exit(1);
    }
    const std::string url = remote_.Url();
    token_ = url.substr(url.find("token=") + 6);
    seen_ = variables_.Target().GetValue();
    thread_ = std::thread([this] { Run(); });
  }
  ~Application() {
    running_ = false;
    thread_.join();
    remote_.Stop();
  }

  std::unique_ptr<httplib::Client> Connect() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", remote_.Port());
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_default_headers({{"X-Quorlan-Token", token_}});
    return client;
  }
  // When the target was first seen at `value` after a Poll; waits for it.
  Clock::time_point AppliedAt(int value) const {
    while (applied_.load() != value) std::this_thread::yield();
    return appliedAt_.load();
  }

 private:
  void Run() {
    Clock::time_point next = Clock::now();
    while (running_) {
      next += kFrame;
      std::this_thread::sleep_until(next);
      remote_.Poll();
      const int value = variables_.Target().GetValue();
      if (value != seen_) {
        seen_ = value;
        appliedAt_ = Clock::now();
        applied_ = value;
      }
    }
  }

  Variables& variables_;
  QuorlanRemote remote_;
  std::string token_;
  std::thread thread_;
  std::atomic<bool> running_{true};
  int seen_ = 0;
  std::atomic<int> applied_{-1};
  std::atomic<Clock::time_point> appliedAt_{};
};

std::string SetBody(int value) {
  return "{\"name\":\"G000.V00001\",\"value\":" + std::to_string(value) + ",\"save\":false}";
}

bool Succeeded(const httplib::Result& result) { return result && result->status == 200; }

void HttpList(benchmark::State& state) {
  Application application(VariablesOf(static_cast<int>(state.range(0))));
  auto client = application.Connect();
  for (auto _ : state) {
    if (!Succeeded(client->Get("/api/variables"))) state.SkipWithError("the list failed");
  }
  state.SetItemsProcessed(state.iterations());
}

// Every thread has a client of its own; one Application for them all, made by the first thread.
std::unique_ptr<Application> gShared;

void HttpSet(benchmark::State& state) {
  if (state.thread_index() == 0) {
    gShared = std::make_unique<Application>(VariablesOf(static_cast<int>(state.range(0))));
  }
  std::unique_ptr<httplib::Client> client;
  int value = 1000 * state.thread_index();
  for (auto _ : state) {
    if (!client) client = gShared->Connect();  // after the start, which the loop waits for
    const auto result = client->Post("/api/set", SetBody(++value), "application/json");
    if (!Succeeded(result)) state.SkipWithError("the set failed");
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) {
    // The loop's end waits for every thread: no client is talking any more.
    gShared.reset();
  }
}

QuorlanRemoteInternal::Request HandlerRequest(const char* method, const char* path,
                                              std::string body) {
  QuorlanRemoteInternal::Request request;
  request.method = method;
  request.path = path;
  request.headers = {{"host", "127.0.0.1:8123"},
                     {"x-quorlan-token", std::string(64, 'a')},
                     {"content-type", "application/json"}};
  request.body = std::move(body);
  return request;
}

QuorlanRemoteInternal::RouterConfig HandlerConfig() {
  QuorlanRemoteInternal::RouterConfig config;
  config.address = "127.0.0.1";
  config.port = 8123;
  config.token = std::string(64, 'a');
  config.options = Options();
  return config;
}

void HandlerList(benchmark::State& state) {
  VariablesOf(static_cast<int>(state.range(0)));
  QuorlanRemoteInternal::Router router(HandlerConfig());
  const auto request = HandlerRequest("GET", "/api/variables", "");
  for (auto _ : state) {
    if (router.Handle(request).status != 200) state.SkipWithError("the list failed");
  }
  state.SetItemsProcessed(state.iterations());
}

// The set's own cost: the handler waits on another thread while this one polls without pause.
void HandlerSet(benchmark::State& state) {
  VariablesOf(static_cast<int>(state.range(0)));
  QuorlanRemoteInternal::Router router(HandlerConfig());
  int value = 0;
  for (auto _ : state) {
    const auto request = HandlerRequest("POST", "/api/set", SetBody(++value));
    auto answer = std::async(std::launch::async, [&] { return router.Handle(request); });
    while (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) router.Poll();
    if (answer.get().status != 200) state.SkipWithError("the set failed");
  }
  state.SetItemsProcessed(state.iterations());
}

// A frame's cost of the web panel: Poll with one value changed by code since the last.
void PollOneChange(benchmark::State& state) {
  Variables& variables = VariablesOf(static_cast<int>(state.range(0)));
  QuorlanRemote remote;
  if (!remote.Start("127.0.0.1", 0, Options())) state.SkipWithError("no server");
  int value = 0;
  for (auto _ : state) {
    variables.Target().SetValue(++value, false);
    remote.Poll();
  }
  state.SetItemsProcessed(state.iterations());
}

// From an edit sent to its value applied by the 60-frame Poll, each edit after a random pause so
// that it falls anywhere in a frame; the round trip to the answer is the iteration's time.
void EditLatency(benchmark::State& state) {
  Application application(VariablesOf(static_cast<int>(state.range(0))));
  auto client = application.Connect();
  std::mt19937 random(42);
  std::uniform_int_distribution<int> pause(0, static_cast<int>(kFrame.count()));
  std::vector<double> applied;
  int value = 1 << 20;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    const Clock::time_point sent = Clock::now();
    const bool done = Succeeded(client->Post("/api/set", SetBody(++value), "application/json"));
    const Clock::time_point answered = Clock::now();
    if (!done) {
      state.SkipWithError("the edit failed");
      break;
    }
    applied.push_back(
        std::chrono::duration<double, std::milli>(application.AppliedAt(value) - sent).count());
    state.SetIterationTime(std::chrono::duration<double>(answered - sent).count());
  }
  if (applied.empty()) return;
  std::sort(applied.begin(), applied.end());
  double sum = 0;
  for (double ms : applied) sum += ms;
  state.counters["applied_mean_ms"] = sum / static_cast<double>(applied.size());
  state.counters["applied_p99_ms"] = applied[applied.size() * 99 / 100];
  state.counters["applied_max_ms"] = applied.back();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  unsetenv("NOXDevelopmentStage");
  int edits = 300;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--edits=", 8) == 0) {
      edits = std::atoi(argv[i] + 8);
    } else {
      sizes.push_back(std::atoi(argv[i]));
    }
  }
  if (sizes.empty() || edits < 1) {
    std::fprintf(stderr, "usage: bench_remote [--edits=COUNT] N... [benchmark flags]\n");
    return 2;
  }
  for (int n : sizes) {
    benchmark::RegisterBenchmark("remote_list/http", HttpList)->Arg(n)->UseRealTime();
    benchmark::RegisterBenchmark("remote_set/http", HttpSet)->Arg(n)->UseRealTime();
    benchmark::RegisterBenchmark("remote_set/http", HttpSet)->Arg(n)->Threads(8)->UseRealTime();
    benchmark::RegisterBenchmark("remote_list/handler", HandlerList)->Arg(n)->UseRealTime();
    benchmark::RegisterBenchmark("remote_set/handler", HandlerSet)->Arg(n)->UseRealTime();
    benchmark::RegisterBenchmark("remote_poll/quorlan", PollOneChange)->Arg(n);
    benchmark::RegisterBenchmark("remote_edit/http", EditLatency)
        ->Arg(n)
        ->Iterations(edits)
        ->UseManualTime();
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
