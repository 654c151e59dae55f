#pragma once

#include <cstdint>
#include <optional>

#include "app/KeyBindings.h"
#include "core/game/Game.h"
#include "view/Language.h"

class QSettings;

inline constexpr int kFullVolume = 100;
inline constexpr int kVolumeStep = 10;

// What the window keeps across runs in the player's settings file. The
// headless runner never reads these: its games start the same everywhere.
struct TSettings {
  int Zoom = 0;  // 1 to kMaxZoom; 0 until the player chooses, and the screen decides
  bool FullScreen = false;
  std::uint8_t SoundMode = kWaveSound;
  bool PauseOnLeave = true;
  // None until the player chooses: the desktop's language decides.
  std::optional<TLanguage> Language;
  // All six together: a set the game could not have written counts as not set.
  TKeyBindings Keys = TKeyBindings::Arrows();
  int Volume = kFullVolume;  // per cent, in steps of kVolumeStep
  bool Muted = false;
  int EditorZoom = 0;  // the map editor's own; 0 until chosen: the window's
  // Full screen as large as fits rather than at a whole factor; none until the
  // player chooses: the screen decides (FillsByDefault).
  std::optional<bool> FillScreen = std::nullopt;
  // The player's own best raced as a ghost; off until the player turns it on.
  bool RaceGhost = false;
  bool operator==(const TSettings&) const = default;
};

// A value the game could not have written (an edited file) counts as not set.
TSettings ReadSettings(const QSettings& store);
void WriteSettings(QSettings& store, const TSettings& settings);
// The language the game speaks: the player's choice, else the desktop's.
TLanguage ChosenLanguage(const TSettings& settings);
