// The world table's load: many players at once submitting real replays, a
// share of them hostile, each waiting for its judgement; or, with --check, the
// acknowledged ones of an earlier load looked up (after a server was killed,
// say) and sent again. Prints one line of JSON; exit 0 only when every answer
// was the one its submission expects.
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "tools/server/loadgen/LoadClient.h"
#include "tools/server/loadgen/LoadReplays.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: hltavec-loadgen --server http://HOST:PORT --replays DIR [--clients 50] [--games 2000]\n"
    "                       [--hostile PERCENT] [--hostile-kinds K,K...] [--run N] [--acked FILE]\n"
    "                       [--timeout-s 300] [--no-wait]\n"
    "       hltavec-loadgen --server http://HOST:PORT --replays DIR --check FILE [--run N]\n"
    "                       [--hostile PERCENT] [--hostile-kinds K,K...]\n"
    "hostile kinds: bad-signature, damaged, shot, raised-claim (all by default)\n";

struct TOptions {
  std::string Host = "127.0.0.1";
  int Port = 8090;
  std::string Replays, Acked, Check;
  int Clients = 50;
  THostileShare Hostile;
  std::int64_t Games = 2000, Run = 0, TimeoutS = 300;
  bool Wait = true;  // for each judgement; without, only submits (to fill a queue)
};

TOptions Parse(int argc, char** argv) {
  TOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--no-wait") {
      o.Wait = false;
      continue;
    }
    if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--server") {
      std::smatch m;
      if (!std::regex_match(value, m, std::regex(R"(http://([^:/]+):(\d+)/?)")))
        throw std::invalid_argument("--server takes http://HOST:PORT");
      o.Host = m[1];
      o.Port = std::stoi(m[2]);
    } else if (arg == "--replays") {
      o.Replays = value;
    } else if (arg == "--acked") {
      o.Acked = value;
    } else if (arg == "--check") {
      o.Check = value;
    } else if (arg == "--clients") {
      o.Clients = std::max(1, std::stoi(value));
    } else if (arg == "--hostile") {
      o.Hostile.PerHundred = std::clamp(std::stoi(value), 0, 100);
    } else if (arg == "--hostile-kinds") {
      o.Hostile.Kinds.clear();
      std::istringstream names(value);
      for (std::string name; std::getline(names, name, ',');) {
        const auto kind = LoadKindNamed(name);
        if (!kind) throw std::invalid_argument("no hostile kind " + name);
        o.Hostile.Kinds.push_back(*kind);
      }
    } else if (arg == "--games") {
      o.Games = std::stoll(value);
    } else if (arg == "--run") {
      o.Run = std::stoll(value);
    } else if (arg == "--timeout-s") {
      o.TimeoutS = std::stoll(value);
    } else {
      throw std::invalid_argument("unknown option " + arg);
    }
  }
  if (o.Replays.empty()) throw std::invalid_argument("--replays DIR is needed");
  return o;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at =
      static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
  return values[std::min(at, values.size() - 1)];
}

// Runs work(client, index) for every index, the clients taking the next one as they finish.
template <typename Work>
void OnClients(const TOptions& o, std::int64_t count, Work work) {
  std::atomic<std::int64_t> next{0};
  std::vector<std::thread> threads;
  for (int c = 0; c < o.Clients; ++c)
    threads.emplace_back([&, c] {
      TLoadClient client(o.Host, o.Port, o.Run, c);
      for (std::int64_t i; (i = next++) < count;) work(client, i);
    });
  for (auto& t : threads) t.join();
}

nlohmann::json Summary(const std::vector<TLoadOutcome>& outcomes, double seconds) {
  std::map<std::string, std::int64_t> answers, kinds;
  std::vector<double> verifiedMs;
  std::int64_t unexpected = 0, retries = 0, judged = 0;
  nlohmann::json firstUnexpected = nlohmann::json::array();
  for (const auto& o : outcomes) {
    ++answers[std::to_string(o.Http)];
    ++kinds[LoadKindName(o.Kind)];
    retries += o.Retries;
    if (o.Status == "verified" || o.Status == "refused") ++judged;
    if (o.Status == "verified" && o.Expected) verifiedMs.push_back(o.SubmitToFinalMs);
    if (!o.Expected) {
      ++unexpected;
      if (firstUnexpected.size() < 10)
        firstUnexpected.push_back({{"index", o.Index},
                                   {"kind", LoadKindName(o.Kind)},
                                   {"id", o.Id},
                                   {"what", o.Unexpected}});
    }
  }
  return {{"submissions", outcomes.size()},
          {"kinds", kinds},
          {"answers", answers},
          {"judged", judged},
          {"unexpected", unexpected},
          {"first_unexpected", firstUnexpected},
          {"retries", retries},
          {"seconds", seconds},
          {"judged_per_second", seconds > 0 ? static_cast<double>(judged) / seconds : 0},
          {"verified_p50_ms", Percentile(verifiedMs, 0.50)},
          {"verified_p99_ms", Percentile(verifiedMs, 0.99)},
          {"verified_max_ms", Percentile(verifiedMs, 1.0)}};
}

int Load(const TOptions& o, const std::vector<TLoadReplay>& replays) {
  std::ofstream acked;
  if (!o.Acked.empty()) acked.open(o.Acked, std::ios::app);
  std::mutex mutex;
  std::vector<TLoadOutcome> outcomes;
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::seconds(o.TimeoutS);
  OnClients(o, o.Games, [&](TLoadClient& client, std::int64_t index) {
    client.AwaitsJudgement = o.Wait;
    client.OnAcknowledged = [&](const TLoadOutcome& outcome) {
      if (!acked.is_open()) return;
      std::lock_guard lock(mutex);
      acked << outcome.Index << ' ' << outcome.Id
            << std::endl;  // flushed: the check may follow a kill of us too
    };
    auto outcome = client.Send(MakeSubmission(replays, o.Run, index, o.Hostile), deadline);
    std::lock_guard lock(mutex);
    outcomes.push_back(std::move(outcome));
  });
  const auto summary =
      Summary(outcomes, std::chrono::duration<double>(Clock::now() - start).count());
  std::cout << summary.dump() << std::endl;
  return summary["unexpected"] == 0 || !o.Wait ? 0 : 1;
}

int Check(const TOptions& o, const std::vector<TLoadReplay>& replays) {
  std::ifstream in(o.Check);
  if (!in) throw std::runtime_error("cannot read " + o.Check);
  std::map<std::int64_t, std::string> idOf;
  std::map<std::string, std::int64_t> indexOf;
  std::int64_t conflicts = 0;
  for (std::int64_t index; in >> index;) {
    std::string id;
    in >> id;
    const auto [at, fresh] = idOf.try_emplace(index, id);
    const auto [back, freshId] = indexOf.try_emplace(id, index);
    // One submission acknowledged under two ids, or two under one: not once each.
    if ((!fresh && at->second != id) || (!freshId && back->second != index)) ++conflicts;
  }
  const std::vector<std::pair<std::int64_t, std::string>> games(idOf.begin(), idOf.end());
  std::mutex mutex;
  std::vector<TLoadOutcome> outcomes;
  std::int64_t sentAgainElsewhere = 0;
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::seconds(o.TimeoutS);
  OnClients(o, static_cast<std::int64_t>(games.size()), [&](TLoadClient& client, std::int64_t i) {
    const auto& [index, id] = games[static_cast<std::size_t>(i)];
    const auto submission = MakeSubmission(replays, o.Run, index, o.Hostile);
    auto outcome = client.Check(submission, id, deadline);
    // Sent again, it is the same game.
    const auto again = client.Send(submission, deadline);
    std::lock_guard lock(mutex);
    if (again.Id != id) ++sentAgainElsewhere;
    outcomes.push_back(std::move(outcome));
  });
  auto summary = Summary(outcomes, std::chrono::duration<double>(Clock::now() - start).count());
  summary["acknowledged"] = games.size();
  summary["conflicting_ids"] = conflicts;
  summary["sent_again_elsewhere"] = sentAgainElsewhere;
  std::cout << summary.dump() << std::endl;
  return summary["unexpected"] == 0 && conflicts == 0 && sentAgainElsewhere == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
    const TOptions options = Parse(argc, argv);
    const auto replays = ReadLoadReplays(options.Replays);
    return options.Check.empty() ? Load(options, replays) : Check(options, replays);
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "hltavec-loadgen: " << e.what() << "\n";
    return 1;
  }
}
