// The submission endpoint's reader, fed any body: it never fails but by its
// answer, and what it takes holds what the server relies on.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "server/submit/Crypto.h"
#include "server/submit/Submission.h"

namespace {

constexpr std::size_t kCap = 4096;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseSubmission(body, kCap);
  if (const auto* error = std::get_if<TSubmissionError>(&parsed)) {
    Check(error->Status == 400 || error->Status == 401 || error->Status == 413);
    Check(!error->Reason.empty());
    return 0;
  }
  const auto& s = std::get<TParsedSubmission>(parsed);
  Check(s.Replay.size() <= kCap);
  Check(s.Replay.find('\0') == std::string::npos);
  const auto key = DecodeBase64(s.Key, 32);
  Check(key && EncodeBase64(*key) == s.Key);
  Check(s.Claimed == ClaimedScore(s.Replay));
  return 0;
}
