#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameFolders.h"
#include "core/text/Text.h"

class TGame;
class TWindowEvents;
class TReplaySession;
class TStagedReplay;

// A replay playing in the game's own window: a game of its own on virtual
// time, fed the replay's lines as the wall clock lets it at the chosen speed,
// its windows answered by the replay as the runner answers them. It reads and
// writes none of the player's files and records nothing.
class TReplayViewer {
 public:
  // Raises std::runtime_error with the reason when the file cannot be played,
  // and EStartupError when its game cannot start.
  TReplayViewer(const std::filesystem::path& file, const GameFolders& folders,
                TWindowEvents& events);
  ~TReplayViewer();
  TReplayViewer(const TReplayViewer&) = delete;
  TReplayViewer& operator=(const TReplayViewer&) = delete;

  const TGame& Game() const;
  // A key while watching (a Qt key code): Space pauses, Right steps to the next
  // clock event, 1 to 4 choose ½×, 1×, 2×, 4×, Esc leaves. False for others.
  bool Key(int key);
  // What the state line says.
  TText State() const;
  // Speed as a factor, for tests.
  double Speed() const { return kSpeeds[speed_]; }
  bool Paused() const { return paused_; }
  bool Ended() const;
  // The replay's game waits in one of its windows, inside the viewer's call.
  bool Busy() const { return nested_ > 0; }
  // The replay's game time, and when its clock falls due next.
  std::int64_t Now() const;
  std::optional<std::int64_t> NextEvent() const;
  // Lets the replay go on as far as the wall clock allows; a timer calls it.
  void Pump();
  // Milliseconds of the wall clock; a test may keep its own.
  std::function<std::int64_t()> WallClock;

  // The picture or the state changed.
  std::function<void()> Changed;
  // The player left, or the replay could not go on: the owner ends the viewer.
  std::function<void(const TText& problem)> Left;

  static constexpr double kSpeeds[] = {0.5, 1, 2, 4};

 private:
  enum class TRan { Line, PartOfWait, Nothing };
  // Runs the next line, or as much of its wait as the time allows.
  TRan RunOne();
  // The replay's game waits in one of its windows for the next line.
  bool NextLineInWindow();
  void LetTimePass();
  void Leave(const TText& problem = {});

  std::unique_ptr<TStagedReplay> staged_;
  std::unique_ptr<TReplaySession> session_;
  std::string name_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::int64_t waitLeft_ = -1;  // of the wait line being run; -1 before it starts
  double budget_ = 0;           // virtual milliseconds the wall clock has allowed
  QElapsedTimer wall_;
  std::int64_t lastWall_ = 0;
  QTimer timer_;
  int speed_ = 1;
  bool paused_ = false;
  int nested_ = 0;
  bool leaving_ = false;
};
