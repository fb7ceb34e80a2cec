/*
 * Looks up request values by name and builds the JSON answers; an error is a JSON answer whose
 * status is changed from the default 200.
 */
#include "RemoteMessage.h"

#include <nlohmann/json.hpp>

namespace QuorlanRemoteInternal {
namespace {

std::string FirstOf(const std::multimap<std::string, std::string>& values,
                    const std::string& name) {
  auto found = values.find(name);
  return found == values.end() ? std::string() : found->second;
}

}  // namespace

std::string Request::Header(const std::string& name) const { return FirstOf(headers, name); }
std::string Request::Query(const std::string& name) const { return FirstOf(query, name); }

Response ErrorResponse(int status, const std::string& message) {
  nlohmann::json body = {{"error", message}};
  // By default dump throws on text that is not valid UTF-8, and a message can echo bytes of the
  // request, such as its path; replace writes U+FFFD for them instead.
  Response response =
      JsonResponse(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  response.status = status;
  return response;
}

Response JsonResponse(std::string body) {
  Response response;
  response.contentType = "application/json";
  response.body = std::move(body);
  return response;
}

}  // namespace QuorlanRemoteInternal
