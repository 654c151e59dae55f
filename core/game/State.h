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
  int Level = 0;  // as TWorld has it: 1, 2, ...; -1 for a map opened by hand
  bool operator==(const TGameState&) const = default;
};

TGameState StateOf(const TGame& game);
// The names of the keys that pause and start a new game, and of the four that
// steer, as the player has them; no steering keys: the arrows.
struct TStateKeys {
  std::string Pause = "F3";
  std::string NewGame = "F2";
  std::string Steer;
};

// The state in words, with the key that goes on from it, and the level.
TText StateLine(const TGameState& state, const TStateKeys& keys = {});
