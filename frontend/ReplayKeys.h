#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/Menu.h"

class TReplayPlayer;

// What a key does while a replay plays.
enum class TReplayDoes : std::uint8_t {
  Pause,     // and on again
  Step,      // to the next event of the replay's clock
  Speed,     // the key's place among the entry's keys: ½×, 1×, 2×, 4×
  NextGame,  // the next game of the run, or the end from the last
  End,
  Ahead,     // by kReplayAheadMs of game time
  SaveGame,  // the game being watched as a replay of its own
  Leave
};

// How far a jump ahead goes, in game time.
inline constexpr int kReplayAheadMs = 10000;

// One of the replay's keys, as the hosts take it and the help lists it.
struct TReplayKey {
  TReplayDoes Does;
  const char* Name;
  // For Speed, the speeds in order.
  std::vector<TShortCut> Keys;
};

// Every key a replay takes, in the help's order.
const std::vector<TReplayKey>& ReplayKeys();
// The key's entry, if a replay takes it; which: the key's place among the
// entry's keys. The keypad's digits and point are the same keys.
const TReplayKey* FindReplayKey(TKey key, TShiftState shift, int* which = nullptr);
// Does what the key asks of the player and says what that was; saving the
// game is the host's (it needs a file of the player's). None for a key no
// replay takes.
std::optional<TReplayDoes> PressReplayKey(TReplayPlayer& player, TKey key, TShiftState shift);
