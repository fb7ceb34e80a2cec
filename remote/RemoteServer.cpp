#include "RemoteServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>

#include "RemoteSocket.h"
#include "RemoteToken.h"
#include "RemoteWorkers.h"

namespace {

using QuorlanRemoteInternal::LiveClient;
using QuorlanRemoteInternal::Router;

// Short, so that a slow or silent client holds a thread for a few seconds at most, and a stop
// waits no longer than that.
constexpr int kKeepAliveSeconds = 1;
constexpr int kReadWriteSeconds = 2;
constexpr std::size_t kWaitingPerThread = 8;
// How long a stream waits for events before it looks whether its client is still there.
constexpr std::chrono::milliseconds kStreamWait(250);

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

QuorlanRemoteInternal::Request ToRequest(const httplib::Request& from) {
  QuorlanRemoteInternal::Request request;
  request.method = from.method;
  request.path = from.path;
  request.query.insert(from.params.begin(), from.params.end());
  for (const auto& [name, value] : from.headers) request.headers.emplace(Lower(name), value);
  request.body = from.body;
  return request;
}

void Fill(const QuorlanRemoteInternal::Response& from, httplib::Response& to) {
  to.status = from.status;
  for (const auto& [name, value] : from.headers) to.set_header(name, value);
  if (!from.live) to.set_content(from.body, from.contentType);
}

}  // namespace

bool QuorlanRemoteServer::Start(const std::string& address, int port,
                                const QuorlanRemoteOptions& options, std::string& error) {
  token_ = QuorlanRemoteInternal::MakeToken();
  if (token_.empty()) {
    error = "The system gave no random bytes for the token";
    return false;
  }
  Configure(options);
  port_ = port == 0 ? server_.bind_to_any_port(address) : port;
  if (port_ <= 0 || (port != 0 && !server_.bind_to_port(address, port))) {
    error = "Cannot listen on " + address + ":" + std::to_string(port) +
            ": the address is not this machine's, or the port is taken";
    port_ = 0;
    return false;
  }
  address_ = address;
  QuorlanRemoteInternal::RouterConfig config{address, port_, token_, options};
  router_ = std::make_unique<Router>(config);
  listener_ = std::thread([this] { server_.listen_after_bind(); });
  // A stop before the listening loop began would find nothing to stop and then wait for it.
  for (int i = 0; i < 1000 && !server_.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void QuorlanRemoteServer::Configure(const QuorlanRemoteOptions& options) {
  auto stopping = std::make_shared<std::atomic<bool>>(false);
  stopping_ = stopping;
  const int threads = std::max(1, options.maxConnections);
  // A connection that waits costs a socket and a small closure: a line of a few times the
  // threads keeps a burst of connections accepted, each closed within the keep-alive time once a
  // thread takes it when it sends nothing.
  const std::size_t waiting = static_cast<std::size_t>(threads) * kWaitingPerThread;
  server_.new_task_queue = [threads, waiting, stopping] {
    return new QuorlanRemoteInternal::Workers(threads, waiting, stopping);
  };
  server_.set_socket_options(QuorlanRemoteInternal::SetListeningOptions);
  // Without it a small answer waits for the client's delayed acknowledgement: 40 ms a request.
  server_.set_tcp_nodelay(true);
  server_.set_keep_alive_timeout(kKeepAliveSeconds);
  server_.set_read_timeout(kReadWriteSeconds);
  server_.set_write_timeout(kReadWriteSeconds);
  server_.set_payload_max_length(options.maxBodyBytes);
  // Refusals come before the body is read: a stranger's request costs its headers only.
  server_.set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        QuorlanRemoteInternal::Response refusal;
        if (router_->Admit(ToRequest(request), refusal))
          return httplib::Server::HandlerResponse::Unhandled;
        Fill(refusal, response);
        return httplib::Server::HandlerResponse::Handled;
      });
  auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    Answer(request, response);
  };
  for (const char* pattern : {".*"}) {
    server_.Get(pattern, handler);
    server_.Post(pattern, handler);
    server_.Put(pattern, handler);
    server_.Delete(pattern, handler);
    server_.Patch(pattern, handler);
    server_.Options(pattern, handler);
  }
  // The answers that cpp-httplib gives itself (a body too large, a request it cannot read) say
  // so in the same form as the router's.
  server_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    QuorlanRemoteInternal::Response error = QuorlanRemoteInternal::ErrorResponse(
        response.status, "The request was refused: HTTP status " + std::to_string(response.status));
    Router::AddSecurityHeaders(error, false);
    Fill(error, response);
  });
  server_.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, const std::exception_ptr&) {
        QuorlanRemoteInternal::Response error =
            QuorlanRemoteInternal::ErrorResponse(500, "The request failed inside the server");
        Router::AddSecurityHeaders(error, false);
        Fill(error, response);
      });
}

void QuorlanRemoteServer::Answer(const httplib::Request& request, httplib::Response& response) {
  QuorlanRemoteInternal::Response answer = router_->Route(ToRequest(request));
  Fill(answer, response);
  if (answer.live) Stream(answer.live, response);
}

void QuorlanRemoteServer::Stream(const std::shared_ptr<LiveClient>& client,
                                 httplib::Response& response) {
  Router* router = router_.get();
  response.set_chunked_content_provider(
      "text/event-stream",
      [router, client](std::size_t, httplib::DataSink& sink) {
        std::string text;
        // The end of a stream breaks the connection rather than sending the last chunk:
        // cpp-httplib makes a static object the first time it ends a chunked answer, which on
        // Windows waits for the lock that exit holds while a static QuorlanRemote stops. A page
        // takes either end as the stream gone.
        if (!router->NextEvents(*client, text, kStreamWait)) return false;
        // A comment keeps a quiet stream's connection checked: a page that left is noticed.
        if (text.empty()) text = ":\n\n";
        return sink.write(text.data(), text.size());
      },
      [router, client](bool) { router->Leave(client); });
}

void QuorlanRemoteServer::Stop() {
  if (!router_) return;
  router_->Close();
  server_.stop();
  if (stopping_) *stopping_ = true;
  if (listener_.joinable()) listener_.join();
  router_.reset();
  port_ = 0;
}

std::string QuorlanRemoteServer::Url() const {
  if (!router_) return std::string();
  const bool ipv6 = address_.find(':') != std::string::npos;
  return "http://" + (ipv6 ? "[" + address_ + "]" : address_) + ":" + std::to_string(port_) +
         "/?token=" + token_;
}
