// Requests built from arbitrary bytes, answered by the web panel's request handler without a
// socket, with the changes applied by Poll on this thread, which owns the variables, while the
// handler waits on another as the server's threads do. Every answer must keep the protocol:
// a status that it names, a JSON body with an "error" sentence when refused, the security
// headers, and no variable changed by a request that was refused.
//
// The input: two bytes of choices, then lines as HTTP has them: the query, the headers until an
// empty line, and the body. The choices make the bound Host and the right token likely, so that
// most inputs reach the JSON and the variables; the lines are taken as they are.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>

#include "NOXListPtrVEKUtDebugVariable.h"
#include "QuorlanHint.h"
#include "RemoteRouter.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"

namespace {

using QuorlanRemoteInternal::Request;
using QuorlanRemoteInternal::Response;
using QuorlanRemoteInternal::Router;
using Values = std::map<std::string, std::string>;

constexpr int kPort = 8123;
const std::string kToken(64, 'a');
const char* const kPaths[] = {
    "/",        "/quorlan.js", "/quorlan.css", "/api/variables", "/api/variable",
    "/api/set", "/api/reset"};
constexpr int kPathCount = sizeof kPaths / sizeof kPaths[0];

[[noreturn]] void Fail(const char* what, const Request& request, const Response& response) {
  std::fprintf(stderr, "fuzz_remote_request: %s: %s %s -> %d %s\n", what, request.method.c_str(),
               request.path.c_str(), response.status, response.body.c_str());
  std::abort();
}

// Outside the development stage, so that nothing is read or written; every type, with hints.
struct Variables {
  VEKUtDebugVariableBool flag{"Fuzz.Bool", "a switch", false, "fuzz.cpp", 1};
  VEKUtDebugVariableBool locked{"Fuzz.Locked", "read-only", false, "fuzz.cpp", 2};
  VEKUtDebugVariableInt steps{"Fuzz.Int", "a range", 10, "fuzz.cpp", 3};
  VEKUtDebugVariableInt mode{"Fuzz.Mode", "choices", 1, "fuzz.cpp", 4};
  VEKUtDebugVariableInt colour{"Fuzz.Rgb", "a colour", 0x336699, "fuzz.cpp", 5};
  VEKUtDebugVariableDouble scale{"Fuzz.Double", "a range", 0.5, "fuzz.cpp", 6};
  VEKUtDebugVariableDouble free{"Fuzz.Free", "no hint", 2.0, "fuzz.cpp", 7};
  VEKUtDebugVariableString label{"Fuzz.Text", "choices", "low", "fuzz.cpp", 8};
  VEKUtDebugVariableString position{"Fuzz.Vector", "a vector", "1,2,3", "fuzz.cpp", 9};

  Variables() {
    // Away from its default, so that a reset would change it too.
    locked.SetValue(true, false);
    QuorlanSetHint("Fuzz.Locked", QuorlanHint::ReadOnly());
    QuorlanSetHint("Fuzz.Int", QuorlanHint::Range(-5, 100, 1));
    QuorlanSetHint("Fuzz.Mode", QuorlanHint::IntChoices({{0, "off"}, {1, "on"}, {7, "auto"}}));
    QuorlanSetHint("Fuzz.Rgb", QuorlanHint::Color());
    QuorlanSetHint("Fuzz.Double", QuorlanHint::Range(0, 1, 0.01));
    QuorlanSetHint("Fuzz.Text", QuorlanHint::TextChoices({"low", "high"}));
    QuorlanSetHint("Fuzz.Vector", QuorlanHint::Vector(3, -10, 10));
  }
};

Router& GetRouter() {
  static Variables variables;
  static Router router([] {
    QuorlanRemoteInternal::RouterConfig config;
    config.address = "127.0.0.1";
    config.port = kPort;
    config.token = kToken;
    // No rate to reach: the clock would make an input's answer depend on the inputs before it.
    config.options.maxRequestsPerSecond = 1 << 30;
    config.options.answerTimeoutMs = 10000;
    config.options.maxBodyBytes = 4096;
    return config;
  }());
  return router;
}

Values TakeValues() {
  NOXListPtrVEKUtDebugVariable all;
  VEKUtDebugVariable::GetAll(all);
  Values values;
  for (int i = 1; i <= all.Size(); ++i) {
    values[all[i]->GetName().ConvertToChar()] = all[i]->GetValueString().ConvertToChar();
  }
  return values;
}

// The next line of `rest`, without its line break, and `rest` after it.
std::string_view NextLine(std::string_view& rest) {
  const size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

// "a=1&b=2" as the server hands it over: no decoding, which the server does before.
void AddQuery(std::string_view text, Request& request) {
  while (!text.empty()) {
    std::string_view pair = text.substr(0, text.find('&'));
    text.remove_prefix(std::min(text.size(), pair.size() + 1));
    const size_t equals = pair.find('=');
    request.query.emplace(std::string(pair.substr(0, equals)),
                          equals == std::string_view::npos ? "" : pair.substr(equals + 1));
  }
}

// Which of the bound Host, the token and the JSON content type the request carries is chosen
// by `choices`; whatever the lines give is added after, as a request may repeat a header.
bool BuildRequest(std::string_view bytes, Request& request) {
  if (bytes.size() < 2) return false;
  const unsigned char choices = static_cast<unsigned char>(bytes[0]);
  const unsigned char target = static_cast<unsigned char>(bytes[1]);
  std::string_view rest = bytes.substr(2);
  request.method = (target & 0x80) != 0 ? "POST" : (target & 0x40) != 0 ? "PUT" : "GET";
  const int path = target & 0x0f;
  request.path = path < kPathCount ? kPaths[path] : path == kPathCount ? "/api/events" : "/x";
  AddQuery(NextLine(rest), request);
  const int host = choices & 3;
  if (host != 3) request.headers.emplace("host", host == 2 ? "localhost:8123" : "127.0.0.1:8123");
  if ((choices & 4) == 0) request.headers.emplace("x-quorlan-token", kToken);
  if ((choices & 8) != 0) request.query.emplace("token", kToken);
  if ((choices & 16) != 0) request.headers.emplace("origin", "http://127.0.0.1:8123");
  if ((choices & 32) == 0) request.headers.emplace("content-type", "application/json");
  for (std::string_view line = NextLine(rest); !line.empty(); line = NextLine(rest)) {
    const size_t colon = line.find(':');
    std::string name(line.substr(0, colon));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view value = colon == std::string_view::npos ? "" : line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    request.headers.emplace(std::move(name), std::string(value));
  }
  request.body = std::string(rest);
  return true;
}

// A change waits for Poll: the handler runs on another thread while this one polls.
Response Answer(Router& router, const Request& request) {
  if (request.method != "POST") return router.Handle(request);
  auto answer = std::async(std::launch::async, [&] { return router.Handle(request); });
  while (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    router.Poll();
    std::this_thread::yield();
  }
  return answer.get();
}

void CheckHeaders(const Request& request, const Response& response) {
  std::map<std::string, std::string> headers(response.headers.begin(), response.headers.end());
  if (headers["Cache-Control"] != "no-store" || headers["X-Content-Type-Options"] != "nosniff" ||
      headers["Referrer-Policy"] != "no-referrer") {
    Fail("an answer without the security headers", request, response);
  }
  if (headers.count("Access-Control-Allow-Origin") != 0)
    Fail("an answer for any origin", request, response);
}

// The stream's first event is the whole list.
void CheckStream(Router& router, const Request& request, const Response& response) {
  std::string text;
  if (!router.NextEvents(*response.live, text, std::chrono::milliseconds(0)) ||
      text.rfind("event: list\ndata: ", 0) != 0) {
    Fail("a stream that does not start with the list", request, response);
  }
  router.Leave(response.live);
}

void CheckAnswer(Router& router, const Request& request, const Response& response) {
  CheckHeaders(request, response);
  switch (response.status) {
    case 200:
    case 400:
    case 401:
    case 403:
    case 404:
    case 413:
    case 415:
    case 422:
    case 429:
    case 503:
      break;
    default:
      Fail("a status that the protocol does not name", request, response);
  }
  if (response.live) return CheckStream(router, request, response);
  const bool json = response.contentType.rfind("application/json", 0) == 0;
  if (response.status != 200 || request.path.rfind("/api/", 0) == 0) {
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    if (!json || body.is_discarded()) Fail("an API answer that is no JSON", request, response);
    if (response.status != 200 && (!body.is_object() || body.size() != 1 ||
                                   !body.contains("error") || !body["error"].is_string())) {
      Fail("a refusal without its one sentence", request, response);
    }
  }
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsBoundHost(const std::string& host) {
  const std::string lower = Lower(host);
  return lower == "127.0.0.1:8123" || lower == "localhost:8123" || lower == "[::1]:8123";
}

// Only a request that names the bound host, comes from no other origin and carries the token
// may be answered.
bool Admissible(const Request& request) {
  const std::string origin = request.Header("origin");
  const std::string token = request.HasHeader("x-quorlan-token") ? request.Header("x-quorlan-token")
                                                                 : request.Query("token");
  return IsBoundHost(request.Header("host")) &&
         (!request.HasHeader("origin") ||
          (Lower(origin).rfind("http://", 0) == 0 && IsBoundHost(origin.substr(7)))) &&
         token == kToken;
}

// What no request may leave: a read-only variable changed, a number outside its hint's range,
// and an answer to a change that tells another value than the variable took.
void CheckValues(const Request& request, const Response& response, Values& after) {
  if (after["Fuzz.Locked"] != "true") Fail("a read-only variable changed", request, response);
  const long steps = std::strtol(after["Fuzz.Int"].c_str(), nullptr, 10);
  const double scale = std::strtod(after["Fuzz.Double"].c_str(), nullptr);
  if (steps < -5 || steps > 100 || (!std::isnan(scale) && (scale < 0 || scale > 1))) {
    Fail("a number outside its range", request, response);
  }
  if (request.path != "/api/set" || response.status != 200) return;
  const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
  const nlohmann::json* entry =
      body.is_object() && body.contains("variable") ? &body["variable"] : nullptr;
  if (entry == nullptr || !(*entry)["name"].is_string() || !(*entry)["text"].is_string() ||
      after[(*entry)["name"].get<std::string>()] != (*entry)["text"].get<std::string>()) {
    Fail("a change answered with another value than the variable's", request, response);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  unsetenv("NOXDevelopmentStage");
  GetRouter().Poll();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Request request;
  if (!BuildRequest(std::string_view(reinterpret_cast<const char*>(data), size), request)) return 0;
  Router& router = GetRouter();
  const Values before = TakeValues();
  const Response response = Answer(router, request);
  CheckAnswer(router, request, response);
  Values after = TakeValues();
  if (response.status != 200 && after != before)
    Fail("a refusal changed a value", request, response);
  if (response.status == 200 && request.method != "POST" && after != before) {
    Fail("a read changed a value", request, response);
  }
  if (response.status == 200 && !Admissible(request))
    Fail("a stranger was answered", request, response);
  CheckValues(request, response, after);
  // The answer's snapshot for the next input, as the next frame takes it.
  router.Poll();
  return 0;
}
