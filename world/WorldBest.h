#pragma once

#include <optional>
#include <string>

#include "core/game/Game.h"
#include "session/replay/GhostTrack.h"
#include "world/WorldHttp.h"

// The world table's board a game being played goes to: "main" for a ranked
// game, the map's board for a map opened by hand, "" for none (a loaded game,
// a map that cannot be read any more).
std::string PlayedBoard(const TGame& game);

// What a board's best is, as a ghost races it. Blocking calls, made off the
// window's thread.
struct TBoardBest {
  std::string Game;                  // the server's id of its first entry; empty for an empty board
  std::optional<TGhostTrack> Track;  // that game's published replay as a track
};

// The id of board's first entry, "" when it has none; nothing when the server
// cannot be reached or answers what this is not.
std::optional<std::string> BoardBestGame(IWorldHttp& http, const std::string& board);

// Board's best now, played with paths' maps; known: what was fetched last, whose
// replay is not fetched again while it is still the best. Nothing when the
// server cannot be reached. A replay that cannot be played (damaged, hostile)
// gives a best with no track.
std::optional<TBoardBest> FetchBoardBest(IWorldHttp& http, const std::string& board,
                                         const TGamePaths& paths, const TBoardBest* known);
