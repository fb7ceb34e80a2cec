// The HTTP side of `quorlan-vars --live`: the URL that a running application printed for its web
// panel, taken apart, and requests to the API under it, each carrying the URL's token.
//
//   LiveUrl url;
//   if (ParseLiveUrl("http://127.0.0.1:8080/?token=ab12", url).empty()) {
//     LiveAnswer answer = LiveGet(url, "/api/variables");
//     if (answer.status == 200) ... answer.body["variables"] ...
//   }
//
// Every request is a connection of its own with timeouts of a few seconds, so that an
// application that stopped answering cannot hold the tool. Nothing here throws but
// std::bad_alloc.
#ifndef QUORLAN_TOOLS_LIVE_CLIENT_H
#define QUORLAN_TOOLS_LIVE_CLIENT_H

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

struct LiveUrl {
  std::string host;  // as the URL gives it; an IPv6 address without its brackets
  int port = 80;
  std::string token;  // sent as X-Quorlan-Token, never shown
  std::string shown;  // "http://HOST:PORT/": the URL without its token, for messages
};

// Takes apart "http://HOST[:PORT]/?token=TOKEN" (other query fields are ignored). Returns an
// empty text, or why the URL cannot be used: another scheme (there is no TLS), no host, a port
// that is not one, no token. `url` is filled only on success.
std::string ParseLiveUrl(const std::string& text, LiveUrl& url);

struct LiveAnswer {
  int status = 0;       // the HTTP status; 0 when no answer came
  nlohmann::json body;  // the answer's JSON, discarded (is_discarded()) when it was none
  std::string failure;  // why no answer came, when status is 0
};

using LiveQuery = std::vector<std::pair<std::string, std::string>>;

// GET `path` with `query`, encoded.
LiveAnswer LiveGet(const LiveUrl& url, const std::string& path, const LiveQuery& query = {});

// POST `path` with `body` as application/json.
LiveAnswer LivePost(const LiveUrl& url, const std::string& path, const nlohmann::json& body);

// The answer's "error" text, or an empty one.
std::string ErrorOf(const LiveAnswer& answer);

#endif  // QUORLAN_TOOLS_LIVE_CLIENT_H
