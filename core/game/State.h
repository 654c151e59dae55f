#pragma once

#include <cstdint>
#include <string>

#include "core/text/Text.h"

class TGame;

// What the game is doing, as the line under the picture tells the player.
enum class TPlayState : std::uint8_t { GetReady, Playing, Paused, PausedOnLeave, GameOver };

// Why a game is not ranked: it came from a map the player opened, or from a save.
enum class TUnranked : std::uint8_t { No, OpenedMap, LoadedGame };

struct TGameState {
  TPlayState Play = TPlayState::GetReady;
  TUnranked Unranked = TUnranked::No;
  bool operator==(const TGameState&) const = default;
};

TGameState StateOf(const TGame& game);
// The names of the keys that pause and start a new game, as the player has them.
struct TStateKeys {
  std::string Pause = "F3";
  std::string NewGame = "F2";
};

// The state in words, with the key that goes on from it.
TText StateLine(const TGameState& state, const TStateKeys& keys = {});
