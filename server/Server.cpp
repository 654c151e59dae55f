#include "server/Server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

#include "server/http/Answers.h"
#include "server/http/BoundedTaskQueue.h"
#include "server/work/JudgePlayback.h"
#include "server/work/Workers.h"

namespace {

std::string ProcessName() {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return std::string(host) + ":" + std::to_string(getpid());
}

// One line per request: when, what, its answer, its size and how long it took.
// No address: those are kept only as salted hashes.
class TRequestLog {
 public:
  TRequestLog(std::ostream& out, TMetrics& metrics) : out_(out), metrics_(metrics) {}

  static void Started() { start_ = std::chrono::steady_clock::now(); }

  void Log(const httplib::Request& req, const httplib::Response& res) {
    metrics_.CountRequest(res.status);
    std::string took = "-";
    if (start_) {
      const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - *start_)
                          .count();
      took = std::to_string(us / 1000) + "." + std::to_string(us / 100 % 10) + "ms";
      start_.reset();
    }
    const std::string line = IsoDate(NowMs()) + " " + req.method + " " + req.path + " " +
                             std::to_string(res.status) + " " + std::to_string(res.body.size()) +
                             " " + took + "\n";
    std::lock_guard lock(mutex_);
    out_ << line << std::flush;
  }

 private:
  // The handler's thread serves the request from its start to its log line.
  static thread_local std::optional<std::chrono::steady_clock::time_point> start_;
  std::ostream& out_;
  TMetrics& metrics_;
  std::mutex mutex_;
};

thread_local std::optional<std::chrono::steady_clock::time_point> TRequestLog::start_;

void WaitForTheEnd() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  int signal = 0;
  while (sigwait(&signals, &signal) != 0) {
  }
}

}  // namespace

int RunServer(const TServerOptions& options, std::ostream& out, std::ostream& err) {
  std::unique_ptr<TStore> store;
  try {
    store = OpenStore(options.Db);
    store->Migrate();
  } catch (const std::exception& error) {
    err << "hltavec-server: " << error.what() << std::endl;
    return 1;
  }
  TJudgeLimits limits;
  limits.MaxReplayBytes = options.Api.MaxReplayBytes;
  std::unique_ptr<TWorkers> workers;
  if (options.Workers > 0) {
    auto pool = std::make_shared<TJudgePool>(options.Workers, limits);
    workers = std::make_unique<TWorkers>(
        *store, PoolPlayback(pool),
        TWorkerSettings{options.Workers, options.LeaseMs, 3, ProcessName()});
  }
  if (!options.Listen) {
    out << "working without a listener" << std::endl;
    WaitForTheEnd();
    return 0;
  }

  TMetrics metrics;
  TApiSettings api = options.Api;
  api.Rules = kRulesVersion;
  api.PlayedHere = [&] { return workers ? workers->Played() : 0; };
  std::mutex errorMutex;
  TApi routes(*store, metrics, api);
  TRequestLog log(out, metrics);
  httplib::Server server;
  server.new_task_queue = [&] {
    return new TBoundedTaskQueue(options.HttpThreads, 4 * std::size_t(options.HttpThreads));
  };
  server.set_read_timeout(options.ReadTimeoutSeconds, 0);
  server.set_write_timeout(options.ReadTimeoutSeconds, 0);
  server.set_keep_alive_timeout(2);
  server.set_keep_alive_max_count(1000);
  server.set_payload_max_length(routes.MaxBodyBytes());
  server.set_pre_routing_handler([&routes](const httplib::Request& req, httplib::Response& res) {
    TRequestLog::Started();
    return routes.AnswerBeforeTheSite(req, res) ? httplib::Server::HandlerResponse::Handled
                                                : httplib::Server::HandlerResponse::Unhandled;
  });
  server.set_logger(
      [&](const httplib::Request& req, const httplib::Response& res) { log.Log(req, res); });
  server.set_exception_handler(
      [&](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          std::lock_guard lock(errorMutex);
          err << "hltavec-server: " << e.what() << std::endl;
        } catch (...) {
        }
        res.status = 500;
        res.set_content(R"({"error": "the server failed; try again later"})", "application/json");
      });
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty())
      res.set_content(R"({"error": ")" + std::to_string(res.status) + R"("})", "application/json");
  });
  routes.Mount(server);

  // httplib listens with a queue of 5 connections: a burst of clients would
  // lose their first SYN and wait a second. Linux takes a longer queue from a
  // second listen() on the same socket.
  int listening = -1;
  // No Nagle: an answer's headers and body go out as separate writes, and a
  // client's delayed acknowledgement would hold the body back 40 ms. Linux
  // gives the accepted connections the listening socket's setting.
  server.set_socket_options([&](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    listening = socket;
  });
  int port = options.Port;
  const bool bound = port == 0 ? (port = server.bind_to_any_port(options.Host)) > 0
                               : server.bind_to_port(options.Host, port);
  if (!bound) {
    err << "hltavec-server: cannot listen on " << options.Host << ":" << options.Port << std::endl;
    return 1;
  }
  constexpr int kListenQueue = 512;
  if (listening >= 0) ::listen(listening, kListenQueue);
  std::atomic<bool> listenerEnded = false;
  std::thread listener([&] {
    server.listen_after_bind();
    listenerEnded = true;
  });
  // stop() does nothing until the listener runs: a SIGTERM that came between
  // "listening on" and the listener's start would leave join() waiting forever.
  while (!server.is_running() && !listenerEnded)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  out << "listening on " << options.Host << ":" << port << std::endl;
  WaitForTheEnd();
  server.stop();
  listener.join();
  return 0;
}
