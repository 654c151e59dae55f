#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game/Game.h"

namespace test {

// Answers the game's questions without a window: every window closes at once
// (the open-file dialog cancelled), and nothing is drawn or heard.
class QuietEvents : public TGameEvents {
 public:
  void TimerChanged() override {}
  void PaintNow() override {}
  void ShowMessage(const TText&) override {}
  void ReportError(const TText&) override {}
  std::optional<std::string> AskMapFile() override { return std::nullopt; }
  std::string AskName(const std::string& name) override { return name; }
  void ShowTable() override {}
  void ShowAbout() override {}
  void PlaySound(TSound) override {}
  void Beep(int, int) override {}
  void Sleep(int) override {}
  void FileWritten(const std::string&) override {}
  void Quit() override {}
};

// Remembers what the game said and the inputs it took, and keeps virtual time:
// the clock falls due on the grid its last restart set, as the runner's does.
class RecordingEvents : public QuietEvents {
 public:
  std::vector<std::string> said;
  std::vector<std::pair<TInput, std::int64_t>> inputs;
  int timerChanges = 0;
  std::int64_t now = 0;

  void TimerChanged() override;
  void ReportError(const TText& text) override { said.push_back("error " + text.Czech()); }
  void ShowMessage(const TText& text) override { said.push_back("message " + text.Czech()); }
  void InputTaken(const TInput& input, std::int64_t time) override {
    inputs.emplace_back(input, time);
  }
  void Sleep(int milliseconds) override { now += milliseconds; }
  void Beep(int, int milliseconds) override { now += milliseconds; }

  // Lets milliseconds of virtual time pass, the clock falling due on the way.
  void Wait(TGame& game, std::int64_t milliseconds);

 private:
  TGame* game_ = nullptr;
  bool active_ = false;
  bool restarted_ = false;
  std::int64_t origin_ = 0, due_ = 0;
};

// A game on the core alone, in a folder of its own for its table, saves and
// maps; no pictures, no sounds, no runner.
struct CoreGame {
  CoreGame();
  ~CoreGame();
  CoreGame(const CoreGame&) = delete;
  CoreGame& operator=(const CoreGame&) = delete;

  // Walls all round, the rest floor without dots.
  void EmptyBoard();
  void Wall(int row, int col);
  void Place(TPotvora& creature, int row, int col);
  // Writes maps/level_N.map from 16 rows of 24 cell characters.
  void WriteMap(int level, const std::vector<std::string>& rows);
  // Feeds an input at the current virtual time.
  bool Feed(const TInput& input) { return game.Feed(input, events.now); }
  void Wait(std::int64_t milliseconds) { events.Wait(game, milliseconds); }

  std::filesystem::path folder;
  RecordingEvents events;
  TGame game;
};

}  // namespace test
