#include <gtest/gtest.h>

#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"

namespace {

using test::CoreGame;

// The hero at row 2, column 2 and robot 1 at column 4 of the same corridor walk
// into each other; the tests decide the moment of the catch themselves.
struct Ambush : CoreGame {
  Ambush() {
    std::vector<std::string> map = test::kQuiet;
    map[1] = "1PDR11111111111111111111";
    map[14] = "1R1R1R111111111111111111";
    WriteMap(1, map);
    Start();
  }
  THltavec& Hero() { return game.Hero; }
  // Robots move before the hero, so the catch is seen by the hero's next Move.
  void CatchNow() {
    Hero().Alive = false;
    Hero().Phase = 1;
    game.Roboti.FreezeAll();
  }
};

TEST(Death, TwoDeathPicturesThenTheLifeGoes) {
  Ambush game;
  game.Wait(kReadyInterval);
  game.Ticks(3);
  game.CatchNow();
  game.Ticks(1);
  EXPECT_EQ(game.Hero().Phase, 2);
  EXPECT_FALSE(game.Hero().Transparent);
  EXPECT_EQ(game.Hero().Picture.Name(), "Dead_2");
  game.Ticks(1);
  EXPECT_EQ(game.Hero().Picture.Name(), "Dead_3");
  EXPECT_EQ(game.Hero().Lives, 4);
  game.Ticks(1);
  // The third tick: a life goes, the hero is back on its start cell, a new wait starts.
  EXPECT_EQ(game.Hero().Lives, 3);
  for (int icon = 1; icon <= 4; ++icon) EXPECT_EQ(game.game.LifeIconShown(icon), icon <= 3);
  EXPECT_TRUE(game.Hero().Alive);
  EXPECT_FALSE(game.Hero().Frozen);
  EXPECT_TRUE(game.Hero().Transparent);
  EXPECT_EQ(game.Hero().Left, 25);
  EXPECT_EQ(game.Hero().Picture.Name(), "Hltavec_41");
  EXPECT_EQ(game.game.World.Timer.Interval(), 5000);
  EXPECT_TRUE(game.game.World.Timer.Enabled());
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(game.game.Roboti.Robots[n].Frozen);
  ASSERT_FALSE(game.events.heard.empty());
  const std::pair<std::string, std::int64_t> killed{"sound Killed", 5360};
  EXPECT_EQ(game.events.heard.back(), killed);
}

TEST(Death, PausingStopsTheSequenceAndResumingContinuesIt) {
  Ambush game;
  game.Wait(kReadyInterval);
  game.CatchNow();
  game.Ticks(1);
  game.Do(TCommand::Pause);
  game.Wait(1000);
  EXPECT_EQ(game.Hero().Phase, 2);
  game.Do(TCommand::Pause);
  game.Ticks(1);
  EXPECT_EQ(game.Hero().Phase, 3);
}

TEST(Death, FiveDeathsEndTheGame) {
  Ambush game;
  for (int life = 4; life >= 1; --life) {
    game.Wait(kReadyInterval);
    game.CatchNow();
    game.Ticks(3);
    EXPECT_EQ(game.Hero().Lives, life - 1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(game.game.LifeIconShown(i), life - 1 >= i);
  }
  game.Wait(kReadyInterval);
  game.CatchNow();
  game.Ticks(2);
  game.events.heard.clear();
  game.Ticks(1);
  // An unranked end with no record: the plate shows for one second of sleep.
  EXPECT_EQ(game.Hero().Lives, -1);
  EXPECT_FALSE(game.Hero().Alive);
  EXPECT_TRUE(game.Hero().Frozen);
  EXPECT_EQ(game.Hero().Picture.Name(), "Dead_4");
  EXPECT_FALSE(game.Hero().Transparent);
  EXPECT_FALSE(game.game.World.Timer.Enabled());
  EXPECT_FALSE(game.game.GameOverShown);
  std::vector<std::string> sleeps;
  for (const auto& [heard, at] : game.events.heard)
    if (heard.starts_with("sleep")) sleeps.push_back(heard);
  EXPECT_EQ(sleeps, std::vector<std::string>{"sleep 1000"});
  // Keys only change LastKey now.
  game.Key(vk::Left);
  game.Wait(kReadyInterval);
  EXPECT_EQ(game.Hero().LastKey, 37);
  EXPECT_EQ(game.Hero().Picture.Name(), "Dead_4");
  EXPECT_FALSE(game.game.World.Timer.Enabled());
}

}  // namespace
