#pragma once

#include <cstdint>

#include "core/game/Game.h"

class QSettings;

// What the window keeps across runs in the player's settings file. The
// headless runner never reads these: its games start the same everywhere.
struct TSettings {
  int Zoom = 0;  // 1 to kMaxZoom; 0 until the player chooses, and the screen decides
  bool FullScreen = false;
  std::uint8_t SoundMode = kWaveSound;
  bool PauseOnLeave = true;
  bool operator==(const TSettings&) const = default;
};

// A value the game could not have written (an edited file) counts as not set.
TSettings ReadSettings(const QSettings& store);
void WriteSettings(QSettings& store, const TSettings& settings);
