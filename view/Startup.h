#pragma once

#include <cstdint>
#include <vector>

#include "picture/Pictures.h"

class TGame;

constexpr int kStartupFailed = 3;

// The two wave sounds, read whole; a file that holds no wave data plays as silence.
struct TSounds {
  std::vector<std::uint8_t> Ham, Killed;
};

// Starts the game with its pictures and sounds read from the game's files.
// Raises EStartupError naming the file that stopped it.
void StartGame(TGame& game, TPictures& pictures, TSounds& sounds);
