#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "session/script/Session.h"

// A judged game ends its playback early once its judgement cannot change.
struct TPlaybackStopped {};

// The runner's session as the judge plays a replay in it: no picture and no
// sound is read, and it follows which game the replay plays and how it ends.
class TJudgedSession : public HeadlessSession {
 public:
  explicit TJudgedSession(const TGamePaths& paths);

  // How the game in play (or the one that ended) began.
  enum class TBegan { StartUp, New, Map };
  TBegan Began() const { return began_; }
  // The map that began it, as the game was given it.
  const std::string& MapOfGame() const { return map_; }
  std::int64_t BeganAt() const { return beganAt_; }

  // The first game over: its score and when it came.
  bool Ended() const { return ended_; }
  std::int64_t Score() const { return score_; }
  std::int64_t EndedAt() const { return endedAt_; }

  // What the replay did before its first game over, or after it.
  bool LoadSeen() const { return loadSeen_; }
  bool OpenSeen() const { return openSeen_; }
  bool SecondGame() const { return secondGame_; }

  void InputTaken(const TInput& input, std::int64_t time) override;
  std::optional<std::string> AskMapFile() override;
  void GameBegan() override;
  void GameEnded() override;

 protected:
  void StartUp() override;

 private:
  // The last input taken: a game begins only at start-up or by an input.
  std::optional<TInput> input_;
  std::optional<std::string> chosen_;  // the open-file dialog's last answer
  TBegan began_ = TBegan::StartUp;
  std::string map_;
  std::int64_t beganAt_ = 0;
  bool ended_ = false;
  std::int64_t score_ = 0, endedAt_ = 0;
  bool loadSeen_ = false, openSeen_ = false, secondGame_ = false;
};
