#pragma once

#include <memory>
#include <string>

// One answer of the world table's server; Status 0 when none came (no
// server, no network, a timeout).
struct THttpAnswer {
  int Status = 0;
  std::string Body;
  int RetryAfterSeconds = 0;
};

// How the outbox and the boards reach the server: blocking calls, made off
// the window's thread. Tests give one of their own.
class IWorldHttp {
 public:
  virtual ~IWorldHttp() = default;
  virtual THttpAnswer Post(const std::string& path, const std::string& jsonBody) = 0;
  virtual THttpAnswer Get(const std::string& path) = 0;
};

// The server at url ("http://host:port", an optional path prefix); nullptr
// when url is not such an address.
std::unique_ptr<IWorldHttp> WorldHttp(const std::string& url);
