#pragma once

#include <QList>
#include <cstdint>
#include <vector>

// What a key does while a replay plays in the window.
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

// One of the replay's keys, as the viewer takes it and the help lists it.
struct TReplayKey {
  TReplayDoes Does;
  const char* Name;
  // Qt key codes, a held modifier added in (Qt::SHIFT | Qt::Key_Right); for
  // Speed, the speeds in order.
  QList<int> Keys;
};

// Every key a replay takes, in the help's order.
const std::vector<TReplayKey>& ReplayKeys();
// The key's entry, if a replay takes it; which: the key's place among the entry's keys.
const TReplayKey* FindReplayKey(int key, int* which = nullptr);
