#include "server/judge/JudgedSession.h"

#include "core/game/GameData.h"

namespace {

// Nothing to read: the judge needs no picture and no sound, and a game that
// finds them all starts as the player's did.
class TNoGameData : public TGameData {
 public:
  void LoadDecorations() override {}
  bool LoadCursor() override { return true; }
  void LoadLifeIcon() override {}
  void LoadHero() override {}
  void LoadSounds() override {}
  void LoadRobots() override {}
  void LoadTiles() override {}
  bool StartedElsewhere() const override { return false; }
};

bool Opens(const TInput& input) {
  return input.Kind == TInput::PlayMap ||
         (input.Kind == TInput::Command && input.Does == TCommand::OpenMap);
}

}  // namespace

TJudgedSession::TJudgedSession(const TGamePaths& paths) : HeadlessSession(paths) { KeepNothing(); }

void TJudgedSession::StartUp() {
  TNoGameData none;
  Game().Start(none);
}

void TJudgedSession::InputTaken(const TInput& input, std::int64_t) {
  input_ = input;
  if (ended_) return;
  if (input.Kind == TInput::Command && input.Does == TCommand::Load) {
    loadSeen_ = true;
    // Nothing after it can make the replay count.
    throw TPlaybackStopped{};
  }
  if (Opens(input)) openSeen_ = true;
}

std::optional<std::string> TJudgedSession::AskMapFile() {
  chosen_ = HeadlessSession::AskMapFile();
  return chosen_;
}

void TJudgedSession::GameBegan() {
  if (ended_) {
    secondGame_ = true;
    throw TPlaybackStopped{};
  }
  beganAt_ = Now();
  map_.clear();
  began_ = TBegan::StartUp;
  if (!input_) return;
  began_ = Opens(*input_) ? TBegan::Map : TBegan::New;
  if (input_->Kind == TInput::PlayMap)
    map_ = input_->File;
  else if (began_ == TBegan::Map)
    map_ = chosen_.value_or(std::string());
}

void TJudgedSession::GameEnded() {
  if (ended_) return;
  ended_ = true;
  score_ = Game().Hero.Score;
  endedAt_ = Now();
}
