/*
 * Decides whether a request may go on by taking a place in the rate, then checking Host, Origin
 * and token in that order, and stops at the first that fails. The accepted hosts are worked out
 * once in the constructor as lower-case text, so a check compares whole strings, port included.
 * After construction only the rate's count changes, under its own lock, so Admit can run on
 * several threads at once.
 */
#include "RemoteSecurity.h"

#include <algorithm>
#include <cctype>

#include "RemoteToken.h"

namespace QuorlanRemoteInternal {
namespace {

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsLoopback(const std::string& address) {
  return address.rfind("127.", 0) == 0 || address == "::1" || Lower(address) == "localhost";
}

// A Host header names an IPv6 address in brackets.
std::string BareHost(const std::string& name) {
  // "::1" with port 8080 ends as "[::1]:8080". Any colon counts as IPv6, so names must come here
  // without a port.
  const bool ipv6 = name.find(':') != std::string::npos;
  return Lower(ipv6 ? "[" + name + "]" : name);
}

std::string HostOf(const std::string& name, int port) {
  return BareHost(name) + ":" + std::to_string(port);
}

}  // namespace

RateLimit::RateLimit(int perSecond)
    : perSecond_(std::max(1, perSecond)),
      tokens_(perSecond_),
      last_(std::chrono::steady_clock::now()) {}

bool RateLimit::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - last_).count();
  // Moves on even when the request is then refused, as the time passed is already counted in
  // tokens_.
  last_ = now;
  // At 10 a second, an empty bucket holds 2.5 after 0.25 s: two requests pass, and a third at once
  // finds 0.5 and is refused.
  tokens_ = std::min(perSecond_, tokens_ + seconds * perSecond_);
  if (tokens_ < 1) return false;
  tokens_ -= 1;
  return true;
}

Security::Security(const std::string& address, int port,
                   const std::vector<std::string>& allowedHosts, std::string token,
                   int maxRequestsPerSecond)
    : token_(std::move(token)), rate_(maxRequestsPerSecond) {
  // Browsers and other clients leave HTTP's own port 80 out of Host and Origin.
  const auto allow = [this, port](const std::string& name) {
    hosts_.push_back(HostOf(name, port));
    if (port == 80) hosts_.push_back(BareHost(name));
  };
  allow(address);
  // A loopback address is reached under several names, so these are accepted whichever was bound;
  // a repeated entry changes nothing.
  if (IsLoopback(address)) {
    for (const char* name : {"localhost", "127.0.0.1", "::1"}) allow(name);
  }
  for (const std::string& name : allowedHosts) allow(name);
}

bool Security::IsAllowedHost(const std::string& host) const {
  // The port is part of the match: "localhost" alone passes only when the port is 80.
  return std::find(hosts_.begin(), hosts_.end(), Lower(host)) != hosts_.end();
}

bool Security::IsAllowedOrigin(const std::string& origin) const {
  const std::string scheme = "http://";
  const std::string lower = Lower(origin);
  // An https origin fails the prefix test, and so does "null", which browsers send for an opaque
  // origin.
  return lower.rfind(scheme, 0) == 0 && IsAllowedHost(lower.substr(scheme.size()));
}

bool Security::Admit(const Request& request, Response& refusal) {
  // Requests that fail a later check have used up a place too, so wrong tokens count against the
  // rate.
  if (!rate_.Take()) {
    refusal = ErrorResponse(429, "Too many requests: try again in a second");
    refusal.headers.emplace_back("Retry-After", "1");
    return false;
  }
  // A page of another site that the browser was sent to names its own host or origin: refusing
  // both keeps such a page from reaching the application through the user's browser.
  if (!IsAllowedHost(request.Header("host"))) {
    refusal = ErrorResponse(403, "This server answers only to the address that it was started on");
    return false;
  }
  // Clients that are not browsers often send no Origin: a missing one passes, an empty one does
  // not.
  if (request.HasHeader("origin") && !IsAllowedOrigin(request.Header("origin"))) {
    refusal = ErrorResponse(403, "Requests from another site's pages are refused");
    return false;
  }
  std::string given = request.Header("x-quorlan-token");
  // The query counts only when the header is empty, so a right token there does not make good a
  // wrong one in the header.
  if (given.empty()) given = request.Query("token");
  if (!SameToken(given, token_)) {
    refusal = ErrorResponse(
        401, given.empty() ? "The request carries no token: open the URL that the application "
                             "printed, with its token"
                           : "The token is wrong: the application has a new one since it "
                             "started again");
    return false;
  }
  return true;
}

}  // namespace QuorlanRemoteInternal
