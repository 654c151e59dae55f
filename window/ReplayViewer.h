#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/GameFolders.h"
#include "core/game/Keys.h"
#include "core/text/Text.h"
#include "frontend/ReplayKeys.h"
#include "session/replay/ReplayPlayer.h"

class TGame;
class TWindowEvents;
class QKeyEvent;
class QWidget;

// A replay playing in the game's own window (TReplayPlayer), paced by a timer
// and the window's wall clock, steered by the player's keys.
class TReplayViewer {
 public:
  // Raises std::runtime_error with the reason when the file cannot be played,
  // and EStartupError when its game cannot start.
  TReplayViewer(const std::filesystem::path& file, const GameFolders& folders,
                TWindowEvents& events);
  ~TReplayViewer();
  TReplayViewer(const TReplayViewer&) = delete;
  TReplayViewer& operator=(const TReplayViewer&) = delete;

  const TGame& Game() const { return player_->Game(); }
  // A key while watching, as ReplayKeys() has it; false for others.
  bool Key(TKey key, TShiftState shift);
  bool Key(const QKeyEvent& event);
  TText State() const { return player_->State(); }
  bool Paused() const { return player_->Paused(); }
  bool Ended() const { return player_->Ended(); }
  bool Busy() const { return player_->Busy(); }
  std::int64_t Now() const { return player_->Now(); }
  std::optional<std::int64_t> NextEvent() const { return player_->NextEvent(); }
  // Goes at once to just before game n of the run begins.
  void StartAt(int game) { player_->SeekToGame(game); }
  // Lets the replay go on as far as the wall clock allows; a timer calls it.
  void Pump();
  // Milliseconds of the wall clock; a test may keep its own.
  std::function<std::int64_t()> WallClock;

  // The picture or the state changed.
  std::function<void()> Changed;
  // Something done for the player to read on the line (a game saved).
  std::function<void(const TText&)> Told;
  // Where a saved game goes: the dialog's parent and its folder.
  QWidget* Parent = nullptr;
  // The player left, or the replay could not go on: the owner ends the viewer.
  std::function<void(const TText& problem)> Left;

 private:
  void SaveGame();

  GameFolders folders_;
  std::string name_;
  QElapsedTimer wall_;
  QTimer timer_;
  std::unique_ptr<TReplayPlayer> player_;
  bool left_ = false;
};
