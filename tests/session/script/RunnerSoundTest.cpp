// What the runner's log says of the game's sounds: which it played, which it
// skipped while another still played, and the speaker's tones.
#include <gtest/gtest.h>

#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

TEST(Sound, EatSoundsAskedForWhilePlayingAreSkipped) {
  Game game({kBox});
  game.Run({"wait 5000"});
  game.Ticks(1 + 4 * 3);  // three dots, 240 ms apart
  auto state = game.Dump();
  std::vector<bool> played;
  for (const auto& event : state["log"])
    if (event["event"] == "sound") played.push_back(event["played"]);
  ASSERT_EQ(played.size(), 3u);
  // The shipped eat sound is shorter than a cell: none is skipped.
  EXPECT_EQ(played, std::vector<bool>({true, true, true}));
}

// The hero caught just before this tick, on its last death picture: the tick
// ends the life.
void LoseLifeInOneTick(Game& game) {
  Core().Hero.Alive = false;
  Core().Hero.Phase = 3;
  game.Ticks(1);
}

TEST(Sound, KillSoundIsSkippedWhileTheEatSoundPlays) {
  Game game({kBox});
  game.Run({"wait 5000"});
  game.Ticks(5);  // the first dot: its sound has just begun
  game.Run({"dump"});
  LoseLifeInOneTick(game);  // 60 ms into the eat sound
  auto state = game.Dump();
  ASSERT_EQ(state["log"].size(), 1u);
  EXPECT_EQ(state["log"][0]["name"], "Killed");
  EXPECT_EQ(state["log"][0]["played"], false);
}

// A sound file that holds no wave data is no reason to refuse the game: it
// plays as silence of no length, so the kill sound right after it plays too.
TEST(Sound, FileWithoutWaveDataPlaysAsSilence) {
  Game game({kBox}, false);
  game.Folder().WriteFile("sounds/Ham.wav", "RIFF but nothing a wave needs");
  game.Start();
  game.Run({"wait 5000"});
  game.Ticks(5);
  LoseLifeInOneTick(game);
  auto state = game.Dump();
  std::vector<std::pair<std::string, bool>> sounds;
  for (const auto& event : state["log"])
    if (event["event"] == "sound") sounds.push_back({event["name"], event["played"]});
  EXPECT_EQ(sounds, (std::vector<std::pair<std::string, bool>>{{"Ham", true}, {"Killed", true}}));
}

TEST(Sound, SpeakerTonesHoldTheGame) {
  Game game({kBox});
  game.Run({"menu PCspeaker1", "wait 5000"});
  game.Ticks(5);
  game.Run({"dump"});
  LoseLifeInOneTick(game);
  const auto state = game.Dump();
  ASSERT_EQ(state["log"].size(), 2u);
  EXPECT_EQ(state["log"][0]["freq"], 150);
  EXPECT_EQ(state["log"][0]["ms"], 100);
  EXPECT_EQ(state["log"][1]["freq"], 70);
  // The game stood still from the first tone on.
  EXPECT_EQ(state["time"].get<int>() - state["log"][0]["t"].get<int>(), 200);
}

TEST(Sound, ModesByMenu) {
  struct Mode {
    const char* item;
    int soundMode;
    const char* event;
  };
  for (const Mode& mode :
       {Mode{"None1", 0, ""}, Mode{"PCspeaker1", 2, "beep"}, Mode{"SoundBlaster1", 1, "sound"}}) {
    Game game({kBox});
    auto state = game.Run({std::string("menu ") + mode.item, "wait 5000"});
    game.Ticks(5);
    state = game.Dump();
    EXPECT_EQ(state["window"]["SoundMode"], mode.soundMode);
    EXPECT_EQ(state["window"]["SoundItem"], mode.item);
    EXPECT_EQ(Core().Hero.Score, 1);
    std::string seen;
    for (const auto& event : state["log"]) seen = event["event"];
    EXPECT_EQ(seen, mode.event) << mode.item;
    if (mode.soundMode == 2) {
      EXPECT_EQ(state["log"].back()["ms"], 1);
    }
  }
}

}  // namespace
