#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/Text.h"
#include "session/replay/StagedReplay.h"
#include "session/script/Session.h"

// A replay watched by a player: a game of its own on virtual time, fed the
// replay's lines as the wall clock lets it at the chosen speed, its windows
// answered by the replay as the runner answers them. It reads and writes none
// of the player's files and records nothing. The window and the page each show
// it and give it their clock and a way to let a frame pass.
// Game time as the state line shows it: "1:23", "10:05", "1:02:03".
std::string GameTimeShown(std::int64_t milliseconds);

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

  // Game time, as the replay's waits span it: the whole replay's (known before
  // it plays) and how much of it has played.
  std::int64_t Length() const { return length_; }
  std::int64_t Position() const;
  // The games of the run (its "# game N" lines; none in a replay without them)
  // and the one being watched: 0 before the first has begun.
  int Games() const { return int(gameLines_.size()); }
  int GameNow() const;
  // Seeks ahead at once, the lines run without pacing (a seek back is none): to
  // a game time, to just before game n begins, to the next game (or the end,
  // from the last), to the end. The pause and the speed stay as they were. From
  // inside one of the replay's windows the seek goes on once Pump's frame returns.
  void SeekTo(std::int64_t position);
  void SeekToGame(int game);
  void SeekNextGame();
  void SeekEnd();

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
  // The replay's own text, as given.
  const std::string& Text() const { return text_; }

  static constexpr double kSpeeds[] = {0.5, 1, 2, 4};

 private:
  enum class TRan { Line, PartOfWait, Nothing };
  // Runs the next line, or as much of its wait as the time allows.
  TRan RunOne();
  bool NextLineInWindow();
  void LetTimePass();
  bool Seeking() const;
  // The line being run: the wait that is, or the next one that does something.
  std::size_t LineNow() const;
  void Seek(std::size_t line, std::int64_t position);

  std::string text_;
  TStagedReplay staged_;
  THost host_;
  std::unique_ptr<HeadlessSession> session_;
  std::string name_;
  std::vector<std::string> lines_;
  std::vector<std::size_t> gameLines_;  // where each "# game N" stands in lines_
  std::int64_t length_ = 0;
  // The wait lines being run, each in a window of the replay's game opened
  // during the one before: when it ends on the session's clock, how long its
  // line is, and how many windows were open when it began.
  struct TWait {
    std::int64_t Ends;
    std::int64_t Span;
    int Depth;
    std::size_t Line;
  };
  std::vector<TWait> waits_;
  std::int64_t done_ = 0;  // the spans of the wait lines run to their end
  // Where a seek goes (no further than either): the next line to run, the position.
  std::optional<std::pair<std::size_t, std::int64_t>> seek_;
  std::size_t next_ = 0;
  double budget_ = 0;  // virtual milliseconds the wall clock has allowed
  double lastWall_ = 0;
  int speed_ = 1;
  bool paused_ = false;
  bool leaving_ = false;
  int nested_ = 0;
  std::uint64_t progress_ = 0;
  TText problem_;
};
