#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace test {

// The real hltavec-server in a child process, its output in files of folder;
// started on a free port of 127.0.0.1 with --db sqlite:FOLDER/world.db unless
// args say otherwise. Ended with SIGKILL if still running at destruction.
class TServerProcess {
 public:
  TServerProcess(const std::filesystem::path& folder, std::vector<std::string> args);
  ~TServerProcess();
  TServerProcess(const TServerProcess&) = delete;
  TServerProcess& operator=(const TServerProcess&) = delete;

  // False when it did not print "listening on" (or with --listen none "working
  // without a listener") in time; its stderr says why.
  bool Started() const { return port_ != 0; }
  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  httplib::Client Client() const;

  // SIGTERM, and its exit status once it ended (nothing if not within the deadline).
  std::optional<int> Terminate(std::chrono::seconds deadline = std::chrono::seconds(20));
  void Kill();

  std::string Stdout() const;
  std::string Stderr() const;

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// A player of the tests: an Ed25519 key pair from a seed byte.
struct TPlayer {
  explicit TPlayer(unsigned char seed);
  std::string Key;                                     // base64 of the public key
  std::string Sign(const std::string& message) const;  // base64 of the signature
  std::string SecretKey;
};

std::string SubmissionBody(const std::string& replay, const std::string& name,
                           const TPlayer& player);

// A plain TCP connection to 127.0.0.1:port (-1 when refused), for clients
// that misbehave; closed by the caller.
int ConnectTo(int port);
// Everything the server sends until it closes the connection.
std::string ReceiveAll(int socket);
// Whether the server closed the connection within the deadline (what it sent before is skipped).
bool ClosedByServer(int socket, std::chrono::seconds deadline);

// GET as JSON; a null json when the request failed.
nlohmann::json GetJson(httplib::Client& client, const std::string& path, int* status = nullptr);

// Polls the game until it is no longer queued, for at most the deadline.
nlohmann::json WaitForJudgement(httplib::Client& client, const std::string& id,
                                std::chrono::seconds deadline = std::chrono::seconds(20));

}  // namespace test
