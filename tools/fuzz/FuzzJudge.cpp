// A replay from anyone, judged as the world table's server judges it: the judge
// never raises, never hangs past the game time it allows, and gives the same
// judgement twice; a verified game is on a board that exists with a score and
// a game time that can be, a refused one says why in a word and a sentence.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "server/judge/Judge.h"

namespace {

bool IsBoard(const std::string& board) {
  if (board == "main") return true;
  if (board.size() != 4 + 64 || board.compare(0, 4, "map-") != 0) return false;
  return board.find_first_not_of("0123456789abcdef", 4) == std::string::npos;
}

const std::set<std::string> kRefusals = {"damaged", "too_large", "rules",  "shot", "over_cap",
                                         "line",    "start_map", "load",   "open", "several_games",
                                         "endless", "memory",    "crashed"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TJudgeLimits limits;
  limits.MaxGameMs = 10 * 60 * 1000;
  limits.MaxReplayBytes = 64 * 1024;
  const std::string_view replay(reinterpret_cast<const char*>(data), size);
  const TJudgement first = JudgeReplay(replay, limits);
  const TJudgement again = JudgeReplay(replay, limits);
  if (first.Verified() != again.Verified() || first.Score != again.Score ||
      first.Board != again.Board || first.PlayedMs != again.PlayedMs ||
      first.Refusal != again.Refusal || first.Reason != again.Reason)
    std::abort();
  if (first.Verified()) {
    if (!IsBoard(first.Board) || first.Score < 0 || first.PlayedMs < 0 ||
        first.PlayedMs > limits.MaxGameMs || !first.Refusal.empty())
      std::abort();
  } else if (!kRefusals.count(first.Refusal) || first.Reason.empty() || !first.Board.empty()) {
    std::abort();
  }
  return 0;
}
