#include "world/WorldBest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/game/State.h"
#include "world/MapBoard.h"

std::string PlayedBoard(const TGame& game) {
  const TUnranked unranked = StateOf(game).Unranked;
  if (unranked == TUnranked::No) return "main";
  if (unranked != TUnranked::OpenedMap) return {};
  std::ifstream in(game.World.MapFile, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return in ? MapBoard(bytes.str()) : std::string();
}

std::optional<std::string> BoardBestGame(IWorldHttp& http, const std::string& board) {
  const THttpAnswer answer = http.Get("/api/v1/boards/" + board + "?limit=1");
  const nlohmann::json list = nlohmann::json::parse(answer.Body, nullptr, false);
  if (answer.Status != 200 || !list.is_object() || !list.contains("entries") ||
      !list["entries"].is_array())
    return std::nullopt;
  if (list["entries"].empty()) return std::string();
  const nlohmann::json& first = list["entries"].front();
  if (!first.is_object() || !first.contains("game") || !first["game"].is_string())
    return std::nullopt;
  const std::string game = first["game"].get<std::string>();
  // It goes into a path: only what the server's own ids are made of.
  if (game.empty() || game.find_first_not_of("0123456789abcdefABCDEF-") != std::string::npos)
    return std::nullopt;
  return game;
}

std::optional<TBoardBest> FetchBoardBest(IWorldHttp& http, const std::string& board,
                                         const TGamePaths& paths, const TBoardBest* known) {
  const std::optional<std::string> game = BoardBestGame(http, board);
  if (!game) return std::nullopt;
  if (known && known->Game == *game) return *known;
  TBoardBest best{*game, std::nullopt};
  if (game->empty()) return best;
  const THttpAnswer replay = http.Get("/api/v1/games/" + *game + "/replay");
  if (replay.Status == 0) return std::nullopt;
  if (replay.Status == 200) best.Track = GhostTrackIfAny(replay.Body, paths);
  return best;
}
