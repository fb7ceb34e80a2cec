// The web panel's requests and answers as plain values, with no socket behind them: the server
// fills a Request from the connection and sends the Response back; a test, a fuzz target or a
// benchmark builds them by hand and calls Router::Handle directly.
#ifndef QUORLAN_REMOTE_MESSAGE_H
#define QUORLAN_REMOTE_MESSAGE_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace QuorlanRemoteInternal {

class LiveClient;

struct Request {
  std::string method;  // "GET", "POST", ...
  std::string path;    // without the query
  std::multimap<std::string, std::string> query;
  std::multimap<std::string, std::string> headers;  // names in lower case
  std::string body;

  // The first value of the header `name` (lower case) or of the query parameter, or empty.
  std::string Header(const std::string& name) const;
  std::string Query(const std::string& name) const;
  bool HasHeader(const std::string& name) const { return headers.count(name) != 0; }
};

struct Response {
  int status = 200;
  std::string contentType;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Set for GET /api/events when a place for the stream was free: the server streams the
  // client's events until it leaves or the server stops. The body is then empty.
  std::shared_ptr<LiveClient> live;
};

// `{"error": message}` with `status`.
Response ErrorResponse(int status, const std::string& message);
// A JSON body that is already serialised.
Response JsonResponse(std::string body);

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_MESSAGE_H
