// hltavec-judge [--max-game-ms MS] [--repeat N] REPLAY...: judges each replay
// as the world table's server does and prints its judgement as a line of JSON.
// --repeat judges each N times (for timing it); the judgement is printed once.
// hltavec-judge --worker ...: a worker process of TJudgePool (JudgeWorker.h).
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/files/Files.h"
#include "server/judge/Judge.h"
#include "server/judge/JudgeWorker.h"

namespace {

nlohmann::ordered_json AsJson(const TJudgement& judgement) {
  nlohmann::ordered_json out;
  out["verdict"] = judgement.Verified() ? "verified" : "refused";
  if (judgement.Verified()) {
    out["board"] = judgement.Board;
    out["score"] = judgement.Score;
    out["played_ms"] = judgement.PlayedMs;
  } else {
    out["refusal"] = judgement.Refusal;
    out["reason"] = judgement.Reason;
  }
  if (judgement.Claimed) out["claimed"] = *judgement.Claimed;
  out["rules"] = judgement.Rules;
  return out;
}

int Usage() {
  std::cerr << "usage: hltavec-judge [--max-game-ms MS] [--repeat N] REPLAY..." << std::endl;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--worker") {
    const auto limits = LimitsOfWorker(std::vector<std::string>(argv + 1, argv + argc));
    return limits ? RunJudgeWorker(*limits) : Usage();
  }
  KeepMemoryBetweenReplays();
  TJudgeLimits limits;
  long repeat = 1;
  std::vector<std::string> files;
  for (int n = 1; n < argc; ++n) {
    const std::string arg = argv[n];
    if ((arg == "--max-game-ms" || arg == "--repeat") && n + 1 < argc) {
      char* end = nullptr;
      const long long value = std::strtoll(argv[++n], &end, 10);
      if (*end || value < 1) return Usage();
      (arg == "--repeat" ? repeat : limits.MaxGameMs) = value;
    } else if (arg.rfind("--", 0) == 0) {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return Usage();
  int status = 0;
  for (const std::string& file : files) {
    std::vector<std::uint8_t> bytes;
    try {
      bytes = ReadWholeFile(file, limits.MaxReplayBytes + 1);
    } catch (const std::exception& error) {
      std::cerr << file << ": " << error.what() << std::endl;
      status = 1;
      continue;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    TJudgement judgement;
    for (long r = 0; r < repeat; ++r) judgement = JudgeReplay(text, limits);
    nlohmann::ordered_json out;
    out["file"] = file;
    out.update(AsJson(judgement));
    std::cout << out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << std::endl;
  }
  return status;
}
