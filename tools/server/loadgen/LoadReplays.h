#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the load sends: real replays, each submission made a game of its own by
// its date line, and a share of hostile ones whose answer is known beforehand.
enum class ELoadKind {
  Honest,        // verified with its own "# final score"
  RaisedClaim,   // its "# final score" raised by hand: verified with the played score
  BadSignature,  // signed over other bytes: 401
  Damaged,       // cut in the middle of a line: refused
  Shot,          // a shot line inside: refused
};

const char* LoadKindName(ELoadKind kind);
// The hostile kinds, in the order a load sends them.
const std::vector<ELoadKind>& HostileKinds();
std::optional<ELoadKind> LoadKindNamed(const std::string& name);

// How many in a hundred submissions are hostile, and of which kinds.
struct THostileShare {
  int PerHundred = 10;
  std::vector<ELoadKind> Kinds = HostileKinds();
};

struct TLoadReplay {
  std::string Text;
  std::optional<std::int64_t> Score;  // its "# final score"
};

std::vector<TLoadReplay> ReadLoadReplays(const std::filesystem::path& folder);

struct TLoadSubmission {
  std::int64_t Index = 0;
  ELoadKind Kind = ELoadKind::Honest;
  std::string Replay;                         // as sent and signed (but for BadSignature)
  std::optional<std::int64_t> ExpectedScore;  // when it should be verified
};

// Submission number index of a run: the same (replays, run, index, hostile
// share) always give the same bytes, so that a later check can send it again.
TLoadSubmission MakeSubmission(const std::vector<TLoadReplay>& replays, std::int64_t run,
                               std::int64_t index, const THostileShare& hostile);
