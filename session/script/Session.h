#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/game/Game.h"
#include "picture/Image.h"
#include "picture/Painter.h"
#include "picture/Pictures.h"
#include "session/script/EventLog.h"
#include "session/script/Script.h"
#include "view/Startup.h"

// A bad script line; nothing more is run.
struct ScriptError {
  int line;
  std::string message;
};

// A window that the script answers: "Message", "OpenDlg", "TabulkaNej",
// "Rekord" (the name entry) or "About".
struct ModalWindow {
  explicit ModalWindow(std::string kind) : Kind(std::move(kind)) {}
  std::string Kind;
  bool Closed = false;
  bool Accepted = false;
  std::string Path;  // the open-file dialog's answer
};

// The game without a screen: virtual time, windows answered by script lines,
// pictures composed in memory.
class HeadlessSession : public TGameEvents {
 public:
  // Dumps go to out; with no stream they are kept in Dumps() instead, for a test.
  explicit HeadlessSession(const std::filesystem::path& exeDir, std::ostream* out = nullptr);
  explicit HeadlessSession(const TGamePaths& paths, std::ostream* out = nullptr);
  ~HeadlessSession() override;

  // Start-up as in the real game; raises EStartupError.
  void Start();
  // Runs lines given here, then lines read from input until its end. Windows
  // take their lines from the same source. Raises ScriptError.
  void Run(const std::vector<std::string>& lines);
  void RunFrom(std::istream& input);
  // Runs lines parsed already (one command a line, Nothing for a comment), as Run runs them.
  void RunCommands(std::vector<headless::Command> commands);
  // Lines for the windows that code run directly will open.
  void Queue(const std::vector<std::string>& lines) {
    pending_.insert(pending_.end(), lines.begin(), lines.end());
  }

  nlohmann::ordered_json Dump();
  // What happened since the last dump, taken away.
  nlohmann::ordered_json TakeLog();
  const std::vector<nlohmann::ordered_json>& Dumps() const { return dumps_; }
  // How many events the log holds now; LimitLog empties it and sets how many it
  // may hold from then on (the latest are kept).
  std::size_t LoggedEvents() const { return log_.Size(); }
  void LimitLog(std::size_t events) { log_ = TEventLog(events); }
  // For a game that nobody dumps (a watched replay, one played to cut a game
  // out of it): it keeps no log, and its dump lines keep nothing either.
  void KeepNothing() {
    LimitLog(0);
    keepNothing_ = true;
  }
  // The player chose Quit: no more lines run.
  bool Ended() const { return quit_; }
  TGame& Game() { return game_; }
  std::int64_t Now() const { return game_.Time(); }
  const TGameClock& Clock() const { return game_.Clock(); }
  // Lets virtual time pass, firing every clock event that falls due, in order.
  void Wait(std::int64_t milliseconds);
  // How many clock events have fired so far.
  std::uint64_t ClockEvents() const { return game_.Clock().Events(); }
  ModalWindow* TopModal() const { return modals_.empty() ? nullptr : modals_.back(); }
  // Answers the open windows in place of the script's lines, when set; false
  // ends the answers as the end of the script does.
  std::function<bool()> NextLine;
  void SaveShot(const std::string& file);
  TImage Shot();
  // The main window's picture goes to file once the lines have ended (the last
  // has run, or the player quit), before the windows still open close. Raises
  // ScriptError (on the last line) when it cannot be written.
  void ShotAtEnd(std::string file) { endShot_ = std::move(file); }
  const TPictures& Pictures() const { return pictures_; }
  // The game-over plate of the language the player switched to.
  void ChoosePlate(bool english) { pictures_.ChoosePlate(english); }

  // TGameEvents
  // The game keeps its own clock; virtual time passes only by Wait.
  void TimerChanged() override {}
  void PaintNow() override {}
  void ShowMessage(const TText& text) override;
  void ReportError(const TText& text) override;
  std::optional<std::string> AskMapFile() override;
  std::string AskName(const std::string& name) override;
  void ShowTable() override;
  void ShowAbout() override;
  void PlaySound(TSound sound) override;
  void Beep(int frequency, int milliseconds) override;
  void Sleep(int milliseconds) override;
  void FileWritten(const std::string& name) override;
  void Quit() override { quit_ = true; }
  void GameBegan() override {
    if (Began) Began();
  }
  // Called when a game begins (by New, a map opened or played), before its first level.
  std::function<void()> Began;

 protected:
  // Start-up itself: the game with its pictures and sounds read from its files.
  virtual void StartUp();
  // A wave sound that plays (not skipped while another one still plays).
  virtual void SoundStarted(TSound /*sound*/) {}

 private:
  bool RunNextLine();
  void LinesEnded();
  void Execute(const headless::Command& command);
  void RefuseWhileModal(const char* what);
  std::pair<int, int> ClickPoint(const headless::Command& command) const;
  void RunModal(ModalWindow& window);
  void PressOk();
  void ModalKey(TKey key, TShiftState shift);
  void Log(TEventLog::TEvent event);
  std::string MyName() const;

  TGame game_;
  TPictures pictures_;
  TSounds sounds_;
  TPainter painter_;
  std::ostream* out_;
  std::istream* input_ = nullptr;
  std::deque<std::string> pending_;
  std::vector<headless::Command> commands_;
  std::size_t nextCommand_ = 0;
  std::vector<nlohmann::ordered_json> dumps_;
  int lineNumber_ = 0;
  bool started_ = false;
  bool quit_ = false;
  std::string endShot_;

  std::vector<ModalWindow*> modals_;
  std::string nameBox_;  // the name entry's text while it is open
  TEventLog log_;
  bool keepNothing_ = false;
  std::int64_t soundEnds_ = 0;
  std::map<TSound, std::int64_t> soundLengths_;
};
