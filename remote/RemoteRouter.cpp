/*
 * Answers requests from plain values: Admit turns away what fails the checks on headers and query,
 * and Route sends the rest to a handler by method and path. Reads take the current snapshot and do
 * not wait for a Poll, while a change is checked completely on the request's thread before Submit
 * blocks there for its answer. Refusals from Admit and answers from Route each get the security
 * headers once. For an event stream, RouteGet only reserves the client; the text comes from later
 * calls of NextEvents.
 */
#include "RemoteRouter.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>

#include "RemotePage.h"

namespace QuorlanRemoteInternal {
namespace {

constexpr std::size_t kMaxEventsPerClient = 64;

// The page's files name the token as {{TOKEN}}: the page loads its script and style with it, as
// a browser sends no header with them.
std::string WithToken(const PageFile& file, const std::string& token) {
  std::string text(reinterpret_cast<const char*>(file.data), file.size);
  const std::string marker = "{{TOKEN}}";
  // The search goes on behind the inserted token, so the inserted text is not searched again.
  for (std::size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + token.size())) {
    text.replace(at, marker.size(), token);
  }
  return text;
}

bool IsJson(const std::string& contentType) {
  const std::string json = "application/json";
  // The type must end here or go on with a parameter: "application/json; charset=utf-8" passes,
  // "application/jsonp" does not.
  return contentType.compare(0, json.size(), json) == 0 &&
         (contentType.size() == json.size() || contentType[json.size()] == ';' ||
          contentType[json.size()] == ' ');
}

// The length that a Content-Length header declares; one that is no number counts as too long.
std::size_t DeclaredLength(const std::string& header) {
  // Eighteen digits stay below 10^18, which a 64-bit size_t holds, so the sum below cannot wrap
  // there. An empty or missing header gives 0 and passes; RoutePost measures the body itself.
  if (header.size() > 18) return SIZE_MAX;
  std::size_t length = 0;
  for (char c : header) {
    if (c < '0' || c > '9') return SIZE_MAX;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  return length;
}

// The fields of a change, present and of the right kind; else the reason for a 400.
std::string CheckSet(const nlohmann::json& body) {
  if (!body.is_object()) return "The change must be a JSON object";
  // contains must come before []: reading a missing key of a const JSON object is undefined.
  if (!body.contains("name") || !body["name"].is_string()) return "The change names no variable";
  // Equal means both or neither, so {"name":"a"} is refused just like a change that gives value
  // and text together.
  if (body.contains("value") == body.contains("text")) {
    return "The change must give either \"value\" or \"text\"";
  }
  if (body.contains("text") && !body["text"].is_string()) return "\"text\" must be a string";
  if (body.contains("save") && !body["save"].is_boolean()) return "\"save\" must be true or false";
  return "";
}

std::string CheckReset(const nlohmann::json& body) {
  if (!body.is_object()) return "The reset must be a JSON object";
  if (!body.contains("names") || !body["names"].is_array()) return "The reset lists no \"names\"";
  // An empty list passes and is queued as a reset of no names.
  for (const nlohmann::json& name : body["names"]) {
    if (!name.is_string()) return "Every name of a reset must be a string";
  }
  if (body.contains("save") && !body["save"].is_boolean()) return "\"save\" must be true or false";
  return "";
}

}  // namespace

// poller_ is declared last and so built last: its constructor already publishes to snapshots_, and
// it keeps references to queue_ and live_. A queue limit of 0 or below becomes 1 before the cast,
// which would turn -1 into a huge capacity.
Router::Router(const RouterConfig& config)
    : options_(config.options),
      security_(config.address, config.port, config.options.allowedHosts, config.token,
                config.options.maxRequestsPerSecond),
      queue_(static_cast<std::size_t>(std::max(1, config.options.maxQueuedChanges))),
      live_(config.options.maxLiveClients, kMaxEventsPerClient),
      poller_(config.options.readOnly, queue_, snapshots_, live_) {}

void Router::AddSecurityHeaders(Response& response, bool page) {
  // The page's URL and its files carry the token, so answers are not to be stored and the URL is
  // not to be passed on as a referrer.
  response.headers.emplace_back("Cache-Control", "no-store");
  response.headers.emplace_back("X-Content-Type-Options", "nosniff");
  response.headers.emplace_back("Referrer-Policy", "no-referrer");
  if (page) {
    // Scripts and styles may load only from this server; the browser would block inline ones added
    // to the page.
    response.headers.emplace_back(
        "Content-Security-Policy",
        "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
        "img-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
    response.headers.emplace_back("X-Frame-Options", "DENY");
  }
}

Response Router::Handle(const Request& request) {
  Response refusal;
  if (!Admit(request, refusal)) return refusal;
  return Route(request);
}

bool Router::Admit(const Request& request, Response& refusal) {
  // These checks come first, so an oversized request without a valid token gets 401, not 413. A
  // refusal skips Route and therefore needs its headers here.
  if (!security_.Admit(request, refusal)) {
    AddSecurityHeaders(refusal, false);
    return false;
  }
  if (DeclaredLength(request.Header("content-length")) > options_.maxBodyBytes) {
    refusal = ErrorResponse(413, "The request's body is larger than " +
                                     std::to_string(options_.maxBodyBytes) + " bytes");
    AddSecurityHeaders(refusal, false);
    return false;
  }
  return true;
}

Response Router::Route(const Request& request) {
  Response response;
  try {
    if (request.method == "GET") {
      response = RouteGet(request);
    } else if (request.method == "POST") {
      response = RoutePost(request);
    } else {
      response = ErrorResponse(404, "Nothing is served for " + request.method + " " + request.path);
    }
  } catch (const std::exception& error) {
    response = ErrorResponse(500, std::string("The request failed: ") + error.what());
  }
  // Added after the try block, so that a 500 made from an exception has them too. A POST to "/"
  // ends as 404 and gets the set without the page's policy.
  AddSecurityHeaders(response, FindPageFile(request.path) != nullptr && response.status == 200);
  return response;
}

Response Router::RouteGet(const Request& request) {
  if (request.path == "/api/variables") return JsonResponse(snapshots_.Get()->ListJson());
  if (request.path == "/api/variable") {
    const std::string name = request.Query("name");
    if (name.empty()) return ErrorResponse(400, "The request names no variable: ?name=NAME");
    // Held until the answer is built: entry points into this snapshot, and a Poll may publish
    // another meanwhile.
    const std::shared_ptr<const Snapshot> snapshot = snapshots_.Get();
    const std::string* entry = snapshot->Entry(name);
    if (entry == nullptr) return ErrorResponse(404, "No variable is named " + name);
    return JsonResponse("{\"variable\":" + *entry + "}");
  }
  if (request.path == "/api/events") {
    Response response;
    response.live = live_.Join();
    if (!response.live) {
      return ErrorResponse(503, "Too many pages are listening for live updates already: " +
                                    std::to_string(options_.maxLiveClients));
    }
    response.contentType = "text/event-stream";
    return response;
  }
  return ServePage(request.path);
}

Response Router::ServePage(const std::string& path) {
  const PageFile* file = FindPageFile(path);
  if (file == nullptr) return ErrorResponse(404, "Nothing is served at " + path);
  Response response;
  response.contentType = file->contentType;
  response.body = WithToken(*file, security_.Token());
  return response;
}

Response Router::RoutePost(const Request& request) {
  Change change;
  if (request.path == "/api/set") {
    change.kind = Change::Kind::kSet;
  } else if (request.path == "/api/reset") {
    change.kind = Change::Kind::kReset;
  } else {
    return ErrorResponse(404, "Nothing is served for POST " + request.path);
  }
  if (!IsJson(request.Header("content-type"))) {
    return ErrorResponse(415, "A change must be sent as Content-Type: application/json");
  }
  // The declared length may be missing, which Admit counts as 0, so the bytes received are
  // measured as well.
  if (request.body.size() > options_.maxBodyBytes) {
    return ErrorResponse(413, "The request's body is larger than " +
                                  std::to_string(options_.maxBodyBytes) + " bytes");
  }
  // With exceptions off, a syntax error gives a discarded value, answered with 400, rather than a
  // throw that Route would turn into a 500.
  change.body = nlohmann::json::parse(request.body, nullptr, false);
  if (change.body.is_discarded()) return ErrorResponse(400, "The body is not well-formed JSON");
  const std::string problem =
      change.kind == Change::Kind::kSet ? CheckSet(change.body) : CheckReset(change.body);
  if (!problem.empty()) return ErrorResponse(400, problem);
  // Checked after the fields, so a malformed change gets 400 even on a read-only panel.
  if (options_.readOnly) {
    return ErrorResponse(403,
                         "The web panel is read-only: the application shows its values "
                         "and takes no change");
  }
  return queue_.Submit(std::move(change), std::chrono::milliseconds(options_.answerTimeoutMs));
}

bool Router::NextEvents(LiveClient& client, std::string& text, std::chrono::milliseconds wait) {
  std::vector<std::string> events;
  bool list = false;
  if (!live_.Next(client, events, list, wait)) return false;
  text.clear();
  // The list is read now, not when it was asked for, so it shows the latest snapshot; it stands
  // ahead of the events returned with it.
  if (list) text = Event("list", snapshots_.Get()->ListJson());
  for (const std::string& event : events) text += event;
  return true;
}

void Router::Close() {
  // The variables can still be read after this, from the last snapshot, and a change that Poll has
  // already taken still gets its real answer.
  queue_.Close();
  live_.Close();
}

}  // namespace QuorlanRemoteInternal
