#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text/Text.h"
#include "runner/Session.h"
#include "runner/StagedReplay.h"

// A replay watched on the page: a game of its own on virtual time, fed the
// replay's lines as the page's clock lets it at the chosen speed, its windows
// answered by the replay. It reads and writes none of the player's files and
// records nothing.
class PageReplay {
 public:
  // Raises std::runtime_error with the reason when the text cannot be played,
  // and EStartupError when its game cannot start.
  PageReplay(const std::string& text, const std::string& name, const TGamePaths& game);

  HeadlessSession& Session() { return *session_; }
  // Lets the replay go on as far as the page's clock allows; false once the
  // player has left it. Waits (Asyncify) while the replay's game is in a window.
  bool Pump();
  // "pause" (and on again), "step" to the next clock event, "speed N" with N
  // 0 to 3 for ½×, 1×, 2×, 4×, "leave".
  void Key(const std::string& key);
  TText State() const;
  // A line the replay could not run, once it stopped there.
  const TText& Problem() const { return problem_; }
  bool Ended() const;
  // Lines run and waits gone on: changes whenever the picture may.
  std::uint64_t Progress() const { return progress_; }

  static constexpr double kSpeeds[] = {0.5, 1, 2, 4};

 private:
  enum class TRan { Line, PartOfWait, Nothing };
  TRan RunOne();
  bool NextLineInWindow();
  void LetTimePass();

  TStagedReplay staged_;
  std::unique_ptr<HeadlessSession> session_;
  std::string name_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::int64_t waitLeft_ = -1;  // of the wait line being run; -1 before it starts
  double budget_ = 0;           // virtual milliseconds the page's clock has allowed
  double lastWall_;
  int speed_ = 1;
  bool paused_ = false;
  bool leaving_ = false;
  std::uint64_t progress_ = 0;
  TText problem_;
};
