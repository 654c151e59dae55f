#include "server/http/Answers.h"

#include <ctime>

#include "server/store/GameStatus.h"

std::string IsoDate(std::int64_t ms) {
  const std::time_t seconds = std::time_t(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

nlohmann::json GameAnswer(const TGame& game, const std::optional<TRank>& rank) {
  nlohmann::json answer = {{"id", game.Id},
                           {"status", StatusName(game.Status)},
                           {"name", game.Name},
                           {"date", IsoDate(game.SubmittedMs)}};
  if (game.Claimed) answer["claimed"] = *game.Claimed;
  if (!game.Result) return answer;
  const TGameResult& r = *game.Result;
  answer["rules"] = r.Rules;
  if (r.Status == EGameStatus::Verified) {
    answer["board"] = r.Board;
    answer["score"] = r.Score;
    answer["played_ms"] = r.PlayedMs;
    if (rank) {
      answer["rank"] = rank->Rank;
      answer["listed"] = rank->Listed;
    }
    answer["verified_means"] = kVerifiedMeans;
  } else {
    answer["reason"] = r.Reason;
  }
  return answer;
}

nlohmann::json BoardAnswer(const std::string& board, int rules, const TBoardPage& page) {
  nlohmann::json entries = nlohmann::json::array();
  for (const TBoardEntry& e : page.Entries)
    entries.push_back({{"rank", e.Rank},
                       {"name", e.Name},
                       {"score", e.Score},
                       {"game", e.GameId},
                       {"date", IsoDate(e.SubmittedMs)}});
  return {{"board", board},
          {"rules", rules},
          {"entries", std::move(entries)},
          {"total", page.Total},
          {"verified_means", kVerifiedMeans}};
}

bool IsBoardName(std::string_view board) {
  if (board == "main") return true;
  constexpr std::string_view kMap = "map-";
  if (!board.starts_with(kMap) || board.size() != kMap.size() + 64) return false;
  for (const char c : board.substr(kMap.size()))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
