#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/Text.h"
#include "runner/Session.h"
#include "runner/StagedReplay.h"

// A replay watched by a player: a game of its own on virtual time, fed the
// replay's lines as the wall clock lets it at the chosen speed, its windows
// answered by the replay as the runner answers them. It reads and writes none
// of the player's files and records nothing. The window and the page each show
// it and give it their clock and a way to let a frame pass.
class TReplayPlayer {
 public:
  struct THost {
    std::function<double()> WallMs;  // the wall clock, in milliseconds
    // Lets the world run for a frame while the replay's game waits in one of
    // its windows (an event loop, a wait of the page's).
    std::function<void()> Frame;
    std::function<void(TSound)> Sound;  // a wave sound the replay's game plays
  };
  // name: what the state line calls it. Raises std::runtime_error with the
  // reason when the text cannot be played, and EStartupError when its game
  // cannot start.
  TReplayPlayer(const std::string& text, std::string name, const TGamePaths& game, THost host);
  ~TReplayPlayer();

  HeadlessSession& Session() { return *session_; }
  const TGame& Game() const { return session_->Game(); }
  // Lets the replay go on as far as the wall clock allows. A line the replay's
  // game refuses stops it there (Problem).
  void Pump();
  void TogglePause();
  // To the next event of the replay's clock, or through the wait it is in; paused.
  void Step();
  void SetSpeed(int index) { speed_ = index < 0 ? 0 : index > 3 ? 3 : index; }
  void Leave() { leaving_ = true; }

  bool Paused() const { return paused_; }
  bool Leaving() const { return leaving_; }
  bool Ended() const;
  // The replay's game waits in one of its windows, inside Pump.
  bool Busy() const { return nested_ > 0; }
  std::int64_t Now() const { return session_->Now(); }
  std::optional<std::int64_t> NextEvent() const { return session_->Clock().NextDue(); }
  // Lines run and waits gone on: it changes whenever the picture may.
  std::uint64_t Progress() const { return progress_; }
  const TText& Problem() const { return problem_; }
  // What the state line says.
  TText State() const;

  static constexpr double kSpeeds[] = {0.5, 1, 2, 4};

 private:
  enum class TRan { Line, PartOfWait, Nothing };
  // Runs the next line, or as much of its wait as the time allows.
  TRan RunOne();
  bool NextLineInWindow();
  void LetTimePass();

  TStagedReplay staged_;
  THost host_;
  std::unique_ptr<HeadlessSession> session_;
  std::string name_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::int64_t waitLeft_ = -1;  // of the wait line being run; -1 before it starts
  double budget_ = 0;           // virtual milliseconds the wall clock has allowed
  double lastWall_ = 0;
  int speed_ = 1;
  bool paused_ = false;
  bool leaving_ = false;
  int nested_ = 0;
  std::uint64_t progress_ = 0;
  TText problem_;
};
