#include <gtest/gtest.h>

#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

// The hero at row 2, column 2 and robot 1 at column 4 of the same corridor walk
// into each other; the tests decide the moment of the catch themselves.
std::vector<std::string> Ambush() {
  std::vector<std::string> map = kQuiet;
  map[1] = "1PDR11111111111111111111";
  map[14] = "1R1R1R111111111111111111";
  return map;
}

// Robots move before the hero, so the catch is seen by the hero's next Move.
void CatchNow() {
  Core().Hero.Alive = false;
  Core().Hero.Phase = 1;
  Core().Roboti.FreezeAll();
}

TEST(Death, TwoDeathPicturesThenTheLifeGoes) {
  Game game({Ambush()});
  game.Run({"wait 5000"});
  game.Ticks(3);
  CatchNow();
  game.Ticks(1);
  EXPECT_EQ(Core().Hero.Phase, 2);
  EXPECT_FALSE(Core().Hero.Transparent);
  EXPECT_EQ(Core().Hero.Picture.Name(), "Dead_2");
  game.Ticks(1);
  EXPECT_EQ(Core().Hero.Picture.Name(), "Dead_3");
  EXPECT_EQ(Core().Hero.Lives, 4);
  auto state = game.Run({"wait 60", "dump"});
  // The third tick: a life goes, the hero is back on its start cell, a new wait starts.
  EXPECT_EQ(Core().Hero.Lives, 3);
  EXPECT_EQ(state["window"]["LifeIcons"], nlohmann::json({true, true, true, false}));
  EXPECT_TRUE(Core().Hero.Alive);
  EXPECT_FALSE(Core().Hero.Frozen);
  EXPECT_TRUE(Core().Hero.Transparent);
  EXPECT_EQ(Core().Hero.Left, 25);
  EXPECT_EQ(Core().Hero.Picture.Name(), "Hltavec_41");
  EXPECT_EQ(Core().World.Timer.Interval(), 5000);
  EXPECT_TRUE(Core().World.Timer.Enabled());
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(Core().Roboti.Robots[n].Frozen);
  ASSERT_FALSE(state["log"].empty());
  EXPECT_EQ(state["log"].back()["name"], "Killed");
}

TEST(Death, PausingStopsTheSequenceAndResumingContinuesIt) {
  Game game({Ambush()});
  game.Run({"wait 5000"});
  CatchNow();
  game.Ticks(1);
  game.Run({"menu Pause1", "wait 1000"});
  EXPECT_EQ(Core().Hero.Phase, 2);
  game.Run({"menu Pause1"});
  game.Ticks(1);
  EXPECT_EQ(Core().Hero.Phase, 3);
}

TEST(Death, FiveDeathsEndTheGame) {
  Game game({Ambush()});
  for (int life = 4; life >= 1; --life) {
    game.Run({"wait 5000"});
    CatchNow();
    game.Ticks(3);
    EXPECT_EQ(Core().Hero.Lives, life - 1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Core().LifeIconShown(i), life - 1 >= i);
  }
  game.Run({"wait 5000"});
  CatchNow();
  game.Ticks(2);
  // An unranked end with no record: the plate shows for one second of sleep.
  auto state = game.Run({"wait 60", "dump"});
  EXPECT_EQ(Core().Hero.Lives, -1);
  EXPECT_FALSE(Core().Hero.Alive);
  EXPECT_TRUE(Core().Hero.Frozen);
  EXPECT_EQ(Core().Hero.Picture.Name(), "Dead_4");
  EXPECT_FALSE(Core().Hero.Transparent);
  EXPECT_FALSE(Core().World.Timer.Enabled());
  EXPECT_FALSE(Core().GameOverShown);
  bool slept = false;
  for (const auto& event : state["log"])
    if (event["event"] == "sleep") slept = event["ms"] == 1000;
  EXPECT_TRUE(slept);
  // Keys only change LastKey now.
  game.Run({"key LEFT", "wait 5000"});
  EXPECT_EQ(Core().Hero.LastKey, 37);
  EXPECT_EQ(Core().Hero.Picture.Name(), "Dead_4");
  EXPECT_FALSE(Core().World.Timer.Enabled());
}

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
