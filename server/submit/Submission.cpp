#include "server/submit/Submission.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "core/records/TabulkaNej.h"
#include "server/submit/Crypto.h"

namespace {

constexpr std::size_t kKeyBytes = 32, kSignatureBytes = 64;

const std::string* StringField(const nlohmann::json& body, const char* name) {
  const auto it = body.find(name);
  if (it == body.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

bool HasControlCharacter(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

std::variant<TParsedSubmission, TSubmissionError> ParseSubmission(std::string_view body,
                                                                  std::size_t maxReplayBytes) {
  // nlohmann's parser keeps its own stack, so deep nesting does not overflow ours.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object())
    return TSubmissionError{400, "the body is not a JSON object"};
  const std::string* replay = StringField(json, "replay");
  const std::string* name = StringField(json, "name");
  const std::string* key = StringField(json, "key");
  const std::string* sig = StringField(json, "sig");
  if (!replay || !name || !key || !sig)
    return TSubmissionError{400, "replay, name, key and sig must each be a string"};
  if (replay->size() > maxReplayBytes)
    return TSubmissionError{
        413, "the replay is larger than the " + std::to_string(maxReplayBytes) + " bytes taken"};
  if (replay->find('\0') != std::string::npos)
    return TSubmissionError{400, "the replay holds a zero character, which no replay does"};
  if (!StorableName(*name) || HasControlCharacter(*name))
    return TSubmissionError{400,
                            "the name is not one the game's name entry takes (at most 8 "
                            "characters that Windows-1250 can store)"};
  const auto rawKey = DecodeBase64(*key, kKeyBytes);
  if (!rawKey) return TSubmissionError{400, "key is not base64 of 32 bytes"};
  const auto rawSig = DecodeBase64(*sig, kSignatureBytes);
  if (!rawSig) return TSubmissionError{400, "sig is not base64 of 64 bytes"};
  if (!SignatureHolds(*replay, *rawKey, *rawSig))
    return TSubmissionError{401, "the signature does not match the replay and the key"};
  // The key as the player's identity in one spelling, whatever padding tricks it came with.
  return TParsedSubmission{*replay, *name, EncodeBase64(*rawKey), ClaimedScore(*replay)};
}

std::optional<std::int64_t> ClaimedScore(std::string_view replay) {
  constexpr std::string_view kLine = "# final score: ";
  std::optional<std::int64_t> claimed;
  std::size_t at = 0;
  while (at < replay.size()) {
    std::size_t end = replay.find('\n', at);
    if (end == std::string_view::npos) end = replay.size();
    std::string_view line = replay.substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with(kLine)) {
      const std::string_view digits = line.substr(kLine.size());
      std::int64_t value = 0;
      const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (ec == std::errc() && ptr == digits.data() + digits.size()) claimed = value;
    }
    at = end + 1;
  }
  return claimed;
}
