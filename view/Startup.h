#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/Errors.h"
#include "picture/Pictures.h"

class TGame;

// The game could not start: a file it needs is missing or damaged.
class StartupError : public EGameError {
 public:
  using EGameError::EGameError;
};

constexpr int kStartupFailed = 3;

// The two wave sounds, read whole; a file that holds no wave data plays as silence.
struct TSounds {
  std::vector<std::uint8_t> Ham, Killed;
};

// Start-up in the game's order: the cursor (a message when it is missing), the
// pictures and sounds the game needs, the first level, then the high-score
// table. Raises StartupError naming the file that stopped it.
void StartGame(TGame& game, TPictures& pictures, TSounds& sounds);
