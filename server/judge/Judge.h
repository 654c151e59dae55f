#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/game/RulesVersion.h"

// Playback is the only judge of a score: a replay's bytes go in, and what its
// game reaches when it is over comes out, played by the game's own core. A
// replay's own "# final score" is only a claim, kept beside the judgement.

// The rules a replay is played by: its "# rules: N" line, 1 when it has none
// (kRulesVersion, the only one played today).

struct TJudgeLimits {
  // The game time a replay's waits may come to; a game not over by then is refused.
  std::int64_t MaxGameMs = 6LL * 60 * 60 * 1000;
  std::size_t MaxReplayBytes = 16 * 1024 * 1024;
  // For TJudgePool's worker processes: processor time and address space of one
  // worker, and the wall clock one playback may take before its worker is killed.
  int CpuSeconds = 30;
  std::size_t MemoryBytes = std::size_t(1) << 30;
  int WallSeconds = 30;
};

struct TJudgement {
  enum class EVerdict { Verified, Refused } Verdict = EVerdict::Refused;
  // Why it was refused, in a few words fit for /metrics labels: "damaged",
  // "too_large", "line", "shot", "load", "open", "several_games", "no_game",
  // "not_over", "over_cap", "rules", "start_map", "crashed", "timeout", "memory".
  std::string Refusal;
  std::string Reason;  // when refused: a sentence for the player, English
  std::string Board;   // when verified: "main" or "map-<lowercase hex sha256>"
  std::int64_t Score = 0, PlayedMs = 0;
  std::optional<std::int64_t> Claimed;  // the replay's "# final score", if any
  int Rules = kRulesVersion;

  bool Verified() const { return Verdict == EVerdict::Verified; }
};

// Judges a replay in this process: nothing is written to any file, nothing is
// read but the shipped maps (held in the program). Never raises; a replay it
// cannot play is a refusal.
TJudgement JudgeReplay(std::string_view replay, const TJudgeLimits& limits = {});

// Judges replays in worker processes of its own, each with limits of processor
// time and memory and killed when a playback outlasts the wall clock, so that a
// playback that crashes, hangs or grows refuses that replay and harms nothing
// else; a dead worker is replaced. Thread-safe: up to `workers` replays are
// judged at once, further callers wait their turn.
class TJudgePool {
 public:
  // program: the worker's (hltavec-judge, or a test's); by default the one
  // beside this program, else the one this build made.
  TJudgePool(unsigned workers, TJudgeLimits limits = {}, std::string program = {});
  ~TJudgePool();
  TJudgePool(const TJudgePool&) = delete;
  TJudgePool& operator=(const TJudgePool&) = delete;

  // Blocks the caller until judged. Never raises for a replay's sake.
  TJudgement Judge(std::string_view replay);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};
