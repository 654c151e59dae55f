#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game/Game.h"
#include "tests/support/TestFiles.h"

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

// Remembers what the game said, played and wrote and the inputs it took, each
// at the game's own time.
class RecordingEvents : public QuietEvents {
 public:
  std::vector<std::string> said;  // "message …", "error …"
  // Sounds ("sound Ham"), tones ("beep 150 100") and sleeps ("sleep 1000"),
  // each with the virtual time it began.
  std::vector<std::pair<std::string, std::int64_t>> heard;
  std::vector<std::string> written;    // the files, as the game names them
  std::vector<std::string> confirmed;  // the short words of what was done, in Czech
  // Each window as it opened, with the game's pause and clock then:
  // "Message, paused, clock stopped".
  std::vector<std::string> windows;
  std::vector<std::pair<TInput, std::int64_t>> inputs;
  int timerChanges = 0;

  // What the player types into each name entry, a character at a time as the
  // entry takes them; with none queued the entry is closed as it opened.
  std::deque<std::u32string> names;
  // The open-file dialog's answers; with none queued it is cancelled.
  std::deque<std::string> mapFiles;
  // Told of each window as it opens ("Message", "Rekord", "TabulkaNej",
  // "OpenDlg", "About"), while the game waits for it.
  std::function<void(const std::string&)> windowOpened;

  void TimerChanged() override { ++timerChanges; }
  void ReportError(const TText& text) override;
  void ShowMessage(const TText& text) override;
  std::optional<std::string> AskMapFile() override;
  std::string AskName(const std::string& name) override;
  void ShowTable() override { Opened("TabulkaNej"); }
  void ShowAbout() override { Opened("About"); }
  void PlaySound(TSound sound) override;
  void Beep(int frequency, int milliseconds) override;
  void Sleep(int milliseconds) override;
  void FileWritten(const std::string& name) override { written.push_back(name); }
  void Confirm(const TText& text) override { confirmed.push_back(text.Czech()); }
  void InputTaken(const TInput& input, std::int64_t time) override {
    inputs.emplace_back(input, time);
  }

  // The game whose pause, clock and time the windows and sounds are noted with.
  void Watch(TGame& game) { game_ = &game; }

 private:
  void Opened(const std::string& window);
  std::int64_t Now() const { return game_ ? game_->Time() : 0; }

  TGame* game_ = nullptr;
};

// A game on the core alone, in a folder of its own for its table, saves and
// maps; no pictures, no sounds, no runner. The table starts as DefaultTable().
struct CoreGame {
  CoreGame();
  // Started on its levels' maps, from level 1 on.
  explicit CoreGame(const std::vector<std::vector<std::string>>& levels);
  CoreGame(const CoreGame&) = delete;
  CoreGame& operator=(const CoreGame&) = delete;

  // The first level and the table, as a start-up has them.
  void Start();
  // Walls all round, the rest floor without dots.
  void EmptyBoard();
  void Wall(int row, int col);
  void Place(TPotvora& creature, int row, int col);
  // Writes maps/level_N.map from 16 rows of 24 cell characters.
  void WriteMap(int level, const std::vector<std::string>& rows) { files.WriteMap(level, rows); }
  void WriteFile(const std::filesystem::path& relative, const std::string& bytes) {
    files.WriteFile(relative, bytes);
  }
  std::string ReadFile(const std::filesystem::path& relative) const {
    return files.ReadFile(relative);
  }
  // Feeds an input at the current virtual time.
  bool Feed(const TInput& input) { return game.Feed(input, game.Time()); }
  bool Key(TKey key) { return Feed(TInput::HeroKey(key)); }
  bool Do(TCommand command, int value = 0) { return Feed(TInput::Run(command, value)); }
  // Lets milliseconds of virtual time pass, the clock falling due on the way.
  void Wait(std::int64_t milliseconds) { game.AdvanceTo(TimeAfter(game.Time(), milliseconds)); }
  // One play tick after another.
  void Ticks(int count) { Wait(std::int64_t(count) * kPlayInterval); }

  TempFolder files;
  const std::filesystem::path& folder = files.Path();
  RecordingEvents events;
  TGame game;
};

}  // namespace test
