#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// A POST /api/v1/games body read and checked: the JSON, the name, the key's
// and the signature's encoding and the signature itself. Nothing here touches
// the store; the fuzzer feeds it any bytes.
struct TParsedSubmission {
  std::string Replay, Name;
  std::string Key;  // as sent: base64 of the 32 bytes, the player's identity in the store
  std::optional<std::int64_t> Claimed;
};

struct TSubmissionError {
  int Status = 400;  // 400, 401 or 413
  std::string Reason;
};

std::variant<TParsedSubmission, TSubmissionError> ParseSubmission(std::string_view body,
                                                                  std::size_t maxReplayBytes);

// The last "# final score: N" line of a replay: what it claims.
std::optional<std::int64_t> ClaimedScore(std::string_view replay);
