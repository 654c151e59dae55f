#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/game/Game.h"

// Where each game of a run begins in a replay's lines: its "# game N" line.
std::vector<std::size_t> GameLines(const std::vector<std::string>& lines);

// One game of a replay as a replay of its own that plays the same alone: its
// header carries the table and the saves as they were when the game began (the
// replay is played that far), its first lines the settings then, and then come
// the game's own lines with the maps it opens. game: 1-based. Raises EGameError
// for the player when the replay holds no such game or the game would not play
// the same alone, std::runtime_error when the replay cannot be played.
std::string ReplayOfGame(const std::string& text, int game, const TGamePaths& paths);
