/*
 * Sends requests to a running application's web panel over plain HTTP and turns what comes back
 * into one answer type. ParseLiveUrl has to succeed first, since it fills the host, port, token
 * and shown address that each request reads. LiveGet and LivePost each build a client of their
 * own, so no connection is kept between calls. Both end in AnswerOf, which separates a request
 * that got no response from one answered with any HTTP status; ErrorOf then takes the
 * application's own message from the body.
 */
#include "LiveClient.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr time_t kConnectSeconds = 3;
// Above the application's own wait for a change (two seconds by default), so that its 503 says
// what happened rather than the tool's timeout.
constexpr time_t kAnswerSeconds = 5;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    // Only the text is lowered, so the prefix must be given in lower case. The cast is needed
    // because tolower is undefined for a negative char.
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
      return false;
    }
  }
  return true;
}

// The port's decimal text, 1 to 65535; 0 for anything else.
int ReadPort(const std::string& text) {
  // Five digits at most keep the sum at 99999 or below, so it cannot overflow; "65536" gets
  // through here and is turned down at the end.
  if (text.empty() || text.size() > 5) return 0;
  int port = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    port = port * 10 + (c - '0');
  }
  return port <= 65535 ? port : 0;
}

// The value of `field` in the query "a=1&token=..."; empty when it is absent.
std::string QueryField(const std::string& query, const std::string& field) {
  size_t at = 0;
  while (at <= query.size()) {
    // In "a=1&token=x" the first pair ends at 3 and the next starts at 4. The last pair has no
    // '&', so min turns npos into the size, and the step past it ends the loop.
    const size_t end = std::min(query.find('&', at), query.size());
    const std::string pair = query.substr(at, end - at);
    // With the "=" in the comparison, "tokens=1" does not pass for "token". The first match wins,
    // and its value is returned as written, without percent-decoding.
    if (pair.rfind(field + "=", 0) == 0) return pair.substr(field.size() + 1);
    at = end + 1;
  }
  return std::string();
}

// Splits "HOST[:PORT]" into `url`; an IPv6 address comes in brackets.
std::string ReadAuthority(const std::string& authority, LiveUrl& url) {
  if (authority.find('@') != std::string::npos) return "a URL with a user name is not served";
  size_t hostEnd = authority.rfind(':');
  std::string host = authority.substr(0, hostEnd);
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return "the URL's [ has no ]";
    host = authority.substr(1, close - 1);
    // For "[::1]:8080" the bracket closes at 4, so the host is "::1" and the port's colon is
    // expected at 5. This replaces the last colon found above, which in "[::1]" lies inside the
    // address.
    hostEnd = close + 1 < authority.size() ? close + 1 : std::string::npos;
  }
  if (host.empty()) return "the URL names no host";
  url.host = host;
  url.port = 80;
  if (hostEnd == std::string::npos) return std::string();
  // After a bracket any character may follow, so "[::1]x" is refused here. ReadPort's 0 covers a
  // missing, malformed or too large number.
  if (authority[hostEnd] != ':' || (url.port = ReadPort(authority.substr(hostEnd + 1))) == 0) {
    return "the URL's port is not a number from 1 to 65535";
  }
  return std::string();
}

// Host as "HOST:PORT", the port always and an IPv6 address in brackets, which is what the web
// panel checks; httplib leaves out port 80 and the brackets.
httplib::Headers HeadersFor(const LiveUrl& url) {
  const std::string authority = url.shown.substr(7, url.shown.size() - 8);
  return {{"Host", authority}, {"X-Quorlan-Token", url.token}, {"Accept", "application/json"}};
}

void SetTimeouts(httplib::Client& client) {
  client.set_connection_timeout(kConnectSeconds);
  client.set_read_timeout(kAnswerSeconds);
  client.set_write_timeout(kAnswerSeconds);
}

// httplib's names for its errors, in words.
std::string Describe(httplib::Error error) {
  switch (error) {
    case httplib::Error::Connection:
      return "nothing answers there (connection refused or no such host)";
    case httplib::Error::ConnectionTimeout:
      return "the connection timed out";
    case httplib::Error::Read:
      return "no answer came in time, or the connection closed";
    case httplib::Error::Write:
      return "the request could not be sent";
    default:
      return "the request failed (" + httplib::to_string(error) + ")";
  }
}

LiveAnswer AnswerOf(const httplib::Result& result) {
  LiveAnswer answer;
  answer.body = nlohmann::json::parse("", nullptr, false);
  // The result is false only when no response arrived; a 503 is a response and goes on to `status`
  // and `body`.
  if (!result) {
    answer.failure = Describe(result.error());
    return answer;
  }
  answer.status = result->status;
  // With exceptions turned off, a body that is not JSON becomes a discarded value, which ErrorOf
  // treats as having no message.
  answer.body = nlohmann::json::parse(result->body, nullptr, false);
  return answer;
}

}  // namespace

std::string ParseLiveUrl(const std::string& text, LiveUrl& url) {
  if (StartsWithNoCase(text, "https://")) {
    return "the web panel speaks plain http, not https: give the http:// URL that the "
           "application printed";
  }
  if (!StartsWithNoCase(text, "http://")) {
    return "--live takes the URL that the application printed, http://HOST:PORT/?token=...";
  }
  std::string rest = text.substr(7);
  // The fragment goes first, so that a '?' or '/' inside it is not taken for the start of the
  // query or path.
  rest = rest.substr(0, rest.find('#'));
  const size_t pathAt = std::min(rest.find_first_of("/?"), rest.size());
  LiveUrl parsed;
  const std::string error = ReadAuthority(rest.substr(0, pathAt), parsed);
  if (!error.empty()) return error;
  const size_t queryAt = rest.find('?', pathAt);
  if (queryAt != std::string::npos) parsed.token = QueryField(rest.substr(queryAt + 1), "token");
  if (parsed.token.empty()) {
    return "the URL has no token=...: give the whole URL that the application printed";
  }
  const bool bracketed = parsed.host.find(':') != std::string::npos;
  parsed.shown = "http://" + (bracketed ? "[" + parsed.host + "]" : parsed.host) + ":" +
                 std::to_string(parsed.port) + "/";
  // The caller's URL is assigned only here, so a refused text leaves it unchanged.
  url = parsed;
  return std::string();
}

LiveAnswer LiveGet(const LiveUrl& url, const std::string& path, const LiveQuery& query) {
  httplib::Client client(url.host, url.port);
  SetTimeouts(client);
  httplib::Params params(query.begin(), query.end());
  return AnswerOf(client.Get(path, params, HeadersFor(url)));
}

LiveAnswer LivePost(const LiveUrl& url, const std::string& path, const nlohmann::json& body) {
  httplib::Client client(url.host, url.port);
  SetTimeouts(client);
  // Texts reach here checked as UTF-8; should one not be, it is sent replaced, not thrown over.
  const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return AnswerOf(client.Post(path, HeadersFor(url), text, "application/json"));
}

std::string ErrorOf(const LiveAnswer& answer) {
  if (!answer.body.is_object()) return std::string();
  const auto error = answer.body.find("error");
  // The type is checked before get, which would throw for an "error" that is not a string.
  return error != answer.body.end() && error->is_string() ? error->get<std::string>()
                                                          : std::string();
}
