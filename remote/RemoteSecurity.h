// Who may ask the web panel anything: the checks that every request passes before it is looked
// at further, in the order that costs least first. Any thread; the rate's count is locked.
#ifndef QUORLAN_REMOTE_SECURITY_H
#define QUORLAN_REMOTE_SECURITY_H

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "RemoteMessage.h"

namespace QuorlanRemoteInternal {

// A token bucket over all requests: `perSecond` a second, with a burst of one second's worth.
class RateLimit {
 public:
  explicit RateLimit(int perSecond);
  // Whether one more request may be answered now; takes its place when it may.
  bool Take();

 private:
  std::mutex mutex_;
  double perSecond_;
  double tokens_;
  std::chrono::steady_clock::time_point last_;
};

class Security {
 public:
  // `address` and `port` as bound; `allowedHosts` as QuorlanRemoteOptions has them.
  Security(const std::string& address, int port, const std::vector<std::string>& allowedHosts,
           std::string token, int maxRequestsPerSecond);

  // True when `request` may go on; otherwise false with the refusal in `refusal` (429, 403 or
  // 401). Looks at the headers and the query only, so it can run before the body is read.
  bool Admit(const Request& request, Response& refusal);

  const std::string& Token() const { return token_; }

 private:
  bool IsAllowedHost(const std::string& host) const;
  bool IsAllowedOrigin(const std::string& origin) const;

  std::vector<std::string> hosts_;  // "name:port", lower case
  std::string token_;
  RateLimit rate_;
};

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_SECURITY_H
