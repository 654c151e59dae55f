#include "tests/server/support/ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sodium.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace test {

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Base64(const unsigned char* bytes, std::size_t size) {
  std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();
  return out;
}

}  // namespace

TServerProcess::TServerProcess(const std::filesystem::path& folder, std::vector<std::string> args)
    : folder_(folder) {
  bool hasDb = false, hasListen = false;
  for (const auto& a : args) {
    hasDb |= a == "--db";
    hasListen |= a == "--listen";
  }
  const bool listens = !hasListen || std::find(args.begin(), args.end(), "none") == args.end();
  if (!hasDb) args.insert(args.end(), {"--db", "sqlite:" + (folder / "world.db").string()});
  if (!hasListen) args.insert(args.end(), {"--listen", "127.0.0.1:0"});
  args.insert(args.begin(), HLTAVEC_SERVER);
  const std::string out = (folder / "stdout").string(), err = (folder / "stderr").string();
  // Before the child starts: what an earlier server printed here is not this one's.
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  pid_ = fork();
  if (pid_ == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, 1);
    dup2(e, 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = Stdout();
    if (!listens && text.find("working without a listener\n") != std::string::npos) {
      port_ = -1;
      return;
    }
    const std::size_t at = text.rfind("listening on ");
    if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
      port_ = std::stoi(text.substr(text.rfind(':', text.find('\n', at)) + 1));
      return;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TServerProcess::~TServerProcess() { Kill(); }

httplib::Client TServerProcess::Client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(20, 0);
  return client;
}

std::optional<int> TServerProcess::Terminate(std::chrono::seconds deadline) {
  if (pid_ <= 0) return std::nullopt;
  kill(pid_, SIGTERM);
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

void TServerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string TServerProcess::Stdout() const { return ReadAll(folder_ / "stdout"); }
std::string TServerProcess::Stderr() const { return ReadAll(folder_ / "stderr"); }

TPlayer::TPlayer(unsigned char seed) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium");
  unsigned char seedBytes[crypto_sign_SEEDBYTES];
  std::fill(std::begin(seedBytes), std::end(seedBytes), seed);
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_seed_keypair(pk, sk, seedBytes);
  Key = Base64(pk, sizeof pk);
  SecretKey.assign(reinterpret_cast<char*>(sk), sizeof sk);
}

std::string TPlayer::Sign(const std::string& message) const {
  unsigned char sig[crypto_sign_BYTES];
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size(), reinterpret_cast<const unsigned char*>(SecretKey.data()));
  return Base64(sig, sizeof sig);
}

std::string SubmissionBody(const std::string& replay, const std::string& name,
                           const TPlayer& player) {
  return nlohmann::json{
      {"replay", replay}, {"name", name}, {"key", player.Key}, {"sig", player.Sign(replay)}}
      .dump();
}

int ConnectTo(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(s);
    return -1;
  }
  return s;
}

std::string ReceiveAll(int socket) {
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = recv(socket, buffer, sizeof buffer, 0)) > 0;)
    answer.append(buffer, std::size_t(n));
  return answer;
}

bool ClosedByServer(int socket, std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{socket, POLLIN, 0};
    if (poll(&p, 1, 50) > 0) {
      char buffer[4096];
      const ssize_t n = recv(socket, buffer, sizeof buffer, 0);
      if (n <= 0) return true;
    }
  }
  return false;
}

nlohmann::json GetJson(httplib::Client& client, const std::string& path, int* status) {
  const auto res = client.Get(path.c_str());
  if (status) *status = res ? res->status : -1;
  if (!res) return nullptr;
  return nlohmann::json::parse(res->body, nullptr, false);
}

nlohmann::json WaitForJudgement(httplib::Client& client, const std::string& id,
                                std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  nlohmann::json game;
  while (std::chrono::steady_clock::now() < end) {
    game = GetJson(client, "/api/v1/games/" + id);
    if (game.is_object() && game.value("status", "") != "queued") return game;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return game;
}

}  // namespace test
