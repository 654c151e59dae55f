#include "world/Outbox.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/Errors.h"
#include "core/files/Files.h"
#include "core/text/Texts.h"
#include "view/Language.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t kCap = 16 * 1024 * 1024;

std::string ReadText(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file, kCap);
  return std::string(bytes.begin(), bytes.end());
}

std::optional<json> ParsedJson(const std::string& text) {
  json value = json::parse(text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

// The newest file of a folder by name (names sort as they were made).
std::optional<fs::path> Newest(const fs::path& folder) {
  std::optional<fs::path> newest;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || entry.path().filename().string().ends_with(".new")) continue;
    if (!newest || entry.path().stem() > newest->stem()) newest = entry.path();
  }
  return newest;
}

std::string Ordinal(int n) {
  if (Language() != TLanguage::English) return std::to_string(n) + ".";
  const int tens = n % 100;
  const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                       : n % 10 == 1              ? "st"
                       : n % 10 == 2              ? "nd"
                       : n % 10 == 3              ? "rd"
                                                  : "th";
  return std::to_string(n) + suffix;
}

// The reason a refusal answer gives, or its status when it gives none.
std::string ReasonOf(const THttpAnswer& answer) {
  if (const auto body = ParsedJson(answer.Body)) {
    for (const char* field : {"reason", "error"})
      if (body->contains(field) && (*body)[field].is_string()) return (*body)[field];
  }
  return "HTTP " + std::to_string(answer.Status);
}

}  // namespace

std::string SubmissionBody(const std::string& replay, const std::string& name,
                           const TWorldKey& key) {
  return json{{"replay", replay},
              {"name", name},
              {"key", key.PublicKeyBase64()},
              {"sig", key.SignBase64(replay)}}
      .dump();
}

TOutbox::TOutbox(fs::path folder) : folder_(std::move(folder)) {}

void TOutbox::Put(const std::string& replay, const std::string& name, const TWorldKey& key) {
  std::error_code error;
  fs::create_directories(folder_ / "pending", error);
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  // Several games in one second, or two copies of the game: a name not taken yet.
  for (int attempt = ++made_;; ++attempt) {
    const std::string base = std::string(stamp) + "-" + std::to_string(100000 + attempt);
    const fs::path file = folder_ / "pending" / (base + ".json");
    if (fs::exists(file) || fs::exists(folder_ / "sent" / (base + ".id")) ||
        fs::exists(folder_ / "refused" / (base + ".txt")))
      continue;
    const std::string body = SubmissionBody(replay, name, key);
    ReplaceFile(file, std::vector<std::uint8_t>(body.begin(), body.end()));
    return;
  }
}

std::vector<fs::path> TOutbox::Pending() const {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder_ / "pending", error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

void TOutbox::Note(const fs::path& file, const std::string& text) const {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  ReplaceFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

int TOutbox::SendDue(IWorldHttp& http, TClock::time_point now) {
  int taken = 0;
  for (const fs::path& file : Pending()) {
    const std::string base = file.stem().string();
    TTries& tries = tries_[base];
    if (tries.Count > 0 && now < tries.Next) continue;
    std::string body;
    try {
      body = ReadText(file);
    } catch (const EGameError&) {
      continue;
    }
    const THttpAnswer answer = http.Post("/api/v1/games", body);
    const auto reply = ParsedJson(answer.Body);
    if (answer.Status == 201 && reply && reply->contains("id") && (*reply)["id"].is_string()) {
      // The note first: a crash before the removal sends it again, answered alike.
      Note(folder_ / "sent" / (base + ".id"), (*reply)["id"].get<std::string>());
      std::error_code error;
      fs::remove(file, error);
      tries_.erase(base);
      ++taken;
    } else if (answer.Status == 400 || answer.Status == 401 || answer.Status == 413) {
      Note(folder_ / "refused" / (base + ".txt"), ReasonOf(answer));
      std::error_code error;
      fs::remove(file, error);
      tries_.erase(base);
    } else {
      ++tries.Count;
      const auto backoff = std::chrono::seconds(std::min(300, 2 << std::min(tries.Count - 1, 8)));
      tries.Next =
          now + std::max<TClock::duration>(backoff, std::chrono::seconds(answer.RetryAfterSeconds));
    }
  }
  return taken;
}

std::optional<TOutbox::TClock::time_point> TOutbox::NextTry() const {
  std::optional<TClock::time_point> next;
  for (const fs::path& file : Pending()) {
    const auto found = tries_.find(file.stem().string());
    const TClock::time_point at = found == tries_.end() ? TClock::time_point{} : found->second.Next;
    if (!next || at < *next) next = at;
  }
  return next;
}

std::size_t TOutbox::Waiting() const { return Pending().size(); }

TWorldStatus TOutbox::LastGame(IWorldHttp* http) const {
  TWorldStatus status;
  std::optional<fs::path> last;
  for (const char* part : {"pending", "sent", "refused"}) {
    const auto newest = Newest(folder_ / part);
    if (newest && (!last || newest->stem() > last->stem())) last = newest;
  }
  if (!last) return status;
  const std::string part = last->parent_path().filename().string();
  if (part == "pending") {
    status.State = TWorldStatus::Waiting;
    return status;
  }
  std::string text;
  try {
    text = ReadText(*last);
  } catch (const EGameError&) {
    return status;
  }
  if (part == "refused") {
    status.State = TWorldStatus::Refused;
    status.Reason = text;
    return status;
  }
  status.State = TWorldStatus::Checking;
  status.Game = text;
  if (!http) return status;
  const THttpAnswer answer = http->Get("/api/v1/games/" + text);
  const auto game = ParsedJson(answer.Body);
  if (answer.Status != 200 || !game) return status;
  const std::string state = game->value("status", "");
  if (state == "refused") {
    status.State = TWorldStatus::Refused;
    status.Reason = game->value("reason", "");
  } else if (state == "verified" && game->contains("rank") && (*game)["rank"].is_number_integer()) {
    status.State = TWorldStatus::Ranked;
    status.Rank = (*game)["rank"];
    status.Board = game->value("board", "main");
    const THttpAnswer board = http->Get("/api/v1/boards/" + status.Board + "?limit=1");
    if (const auto list = ParsedJson(board.Body); list && (*list)["total"].is_number_integer())
      status.Total = (*list)["total"];
  }
  return status;
}

std::string StatusText(const TWorldStatus& status) {
  switch (status.State) {
    case TWorldStatus::None:
      return {};
    case TWorldStatus::Waiting:
      return Tr(texts::kWorldWaiting);
    case TWorldStatus::Checking:
      return Tr(texts::kWorldChecking);
    case TWorldStatus::Ranked:
      return Format(Tr(texts::kWorldRanked).c_str(),
                    {Ordinal(status.Rank), std::to_string(std::max(status.Total, status.Rank))});
    case TWorldStatus::Refused:
      return Format(Tr(texts::kWorldRefused).c_str(), {status.Reason});
  }
  return {};
}
