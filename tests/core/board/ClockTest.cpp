#include <gtest/gtest.h>

#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"

namespace {

using test::CoreGame;

struct Game : CoreGame {
  using CoreGame::CoreGame;
  THltavec& Hero() { return game.Hero; }
  TWorld& World() { return game.World; }
};

struct ClockState {
  bool enabled;
  int interval;
  const char* handler;
};

void ExpectClock(const TGame& game, const ClockState& expected, const char* when) {
  EXPECT_EQ(game.World.Timer.Enabled(), expected.enabled) << when;
  EXPECT_EQ(game.World.Timer.Interval(), expected.interval) << when;
  EXPECT_STREQ(HandlerName(game.World.Timer.Handler()), expected.handler) << when;
}

constexpr ClockState kStopped{false, 60, "Tick"}, kWaiting{true, 5000, "EndReady"},
    kWaitingPaused{false, 5000, "EndReady"}, kPlaying{true, 60, "Tick"};

TEST(Clock, WaitThenTicksEverySixtyMilliseconds) {
  Game game({test::kQuiet});
  ExpectClock(game.game, kWaiting, "at start");
  game.Wait(4999);
  ExpectClock(game.game, kWaiting, "just before the wait ends");
  game.Wait(1);
  ExpectClock(game.game, kPlaying, "after the wait");
  // The first tick comes 60 ms after the wait: the hero sets off to the right.
  game.Wait(59);
  EXPECT_EQ(game.Hero().StepX, 0);
  game.Wait(1);
  EXPECT_EQ(game.Hero().StepX, 6);
}

TEST(Clock, KeyEndsTheWaitAndTheFirstTickComesSixtyLater) {
  Game game({test::kQuiet});
  game.Wait(1000);
  game.Key('A');
  ExpectClock(game.game, kPlaying, "after the key");
  EXPECT_EQ(game.Hero().LastKey, 'A');
  game.Wait(59);
  EXPECT_EQ(game.Hero().Phase, 1);
  EXPECT_EQ(game.Hero().StepX, 0);
  game.Key(vk::Right);
  game.Wait(1);
  EXPECT_EQ(game.Hero().StepX, 6);
}

TEST(Clock, PausingTheWaitAndResumingRestartsAllOfIt) {
  Game game({test::kQuiet});
  game.Wait(3000);
  game.Do(TCommand::Pause);
  ExpectClock(game.game, kWaitingPaused, "paused in the wait");
  game.Wait(10000);
  game.Do(TCommand::Pause);
  game.Wait(4999);
  ExpectClock(game.game, kWaiting, "resumed, 4999 ms later");
  game.Wait(1);
  ExpectClock(game.game, kPlaying, "resumed, 5000 ms later");
}

TEST(Clock, KeyWhileTheWaitIsPausedSwitchesToPlayWithoutResuming) {
  Game game({test::kQuiet});
  game.Do(TCommand::Pause);
  game.Key(vk::Right);
  ExpectClock(game.game, kStopped, "paused, after the key");
  EXPECT_TRUE(game.game.Paused);
  game.Wait(1000);
  EXPECT_EQ(game.Hero().Left, 25);
  game.Do(TCommand::Pause);
  game.Wait(60);
  ExpectClock(game.game, kPlaying, "resumed");
  EXPECT_EQ(game.Hero().StepX, 6);
}

TEST(Clock, PausedPlayIsStoppedAndResumesWithoutAWait) {
  Game game({test::kQuiet});
  game.Wait(5000);
  game.Do(TCommand::Pause);
  ExpectClock(game.game, kStopped, "paused in play");
  game.Wait(500);
  game.Do(TCommand::Pause);
  ExpectClock(game.game, kPlaying, "resumed");
}

TEST(LevelFlow, LastDotLoadsTheNextLevelAtOnce) {
  Game game({test::kOneDot, test::kQuiet});
  game.Wait(5000);
  game.Ticks(5);  // the hero arrives on the dot in the fifth tick
  EXPECT_EQ(game.World().Level, 2);
  EXPECT_EQ(game.Hero().Score, 1);
  EXPECT_EQ(game.World().DotsLeft, 7);
  ExpectClock(game.game, kWaiting, "the next level's wait");
  // The level start placed the hero; nothing else of that tick ran.
  EXPECT_EQ(game.Hero().Left, 25);
  EXPECT_EQ(game.Hero().StepX, 0);
  EXPECT_EQ(game.Hero().Picture.Name(), "Hltavec_41");
}

class Wrap : public testing::TestWithParam<bool> {};

TEST_P(Wrap, MissingOrBadNextMapWrapsToLevelOneKeepingTheScore) {
  Game game({test::kOneDot, test::kOneDot});
  if (GetParam()) {
    std::vector<std::string> bad = test::kQuiet;
    bad[5][3] = 'x';
    game.WriteMap(3, bad);
  }
  game.Wait(5000);
  game.Ticks(5);
  EXPECT_EQ(game.World().Level, 2);
  game.Wait(5000);
  game.Ticks(4);
  // The fifth tick clears level 2 and finds no level 3: its message waits for us.
  game.Ticks(1);
  EXPECT_EQ(game.events.windows, std::vector<std::string>{"Message, paused, clock stopped"});
  EXPECT_EQ(game.events.said,
            std::vector<std::string>{
                "message Další kola nebyla nalezena... hra proto bude pokračovat prvním kolem..."});
  EXPECT_FALSE(game.game.Paused);
  EXPECT_EQ(game.World().Level, 1);
  EXPECT_EQ(game.Hero().Score, 2);
  EXPECT_EQ(game.Hero().Lives, 4);
  EXPECT_EQ(game.World().DotsLeft, 1);
  EXPECT_EQ(game.World().Timer.Interval(), 5000);
  EXPECT_TRUE(game.World().Timer.Enabled());
  EXPECT_TRUE(game.World().Ranked);
}

INSTANTIATE_TEST_SUITE_P(NextMap, Wrap, testing::Values(false, true));

TEST(LevelFlow, MapOpenedByHandIsReadAgainWithTheScoreAtZero) {
  Game game({test::kQuiet});
  game.WriteFile("mine.map", test::MapText(test::kOneDot));
  game.events.mapFiles.push_back((game.folder / "mine.map").generic_string());
  game.Do(TCommand::OpenMap);
  game.Wait(5000);
  EXPECT_EQ(game.World().Level, -1);
  EXPECT_FALSE(game.World().Ranked);
  game.Ticks(5);
  EXPECT_EQ(game.World().Level, -1);
  EXPECT_EQ(game.Hero().Score, 0);
  EXPECT_EQ(game.Hero().Lives, 4);
  EXPECT_EQ(game.World().DotsLeft, 1);
  ExpectClock(game.game, kWaiting, "the replay's wait");
}

TEST(Record, BeatingTheTenthPlaceSetsTheFlagAndTheFirstShowsTheBadge) {
  test::CoreGame game;
  game.WriteMap(1, test::kBox);
  // Tenth place 3 points, first place 5.
  std::string table;
  for (int i = 0; i < 10; ++i) table += "X\r\n" + std::to_string(i < 9 ? 5 : 3) + "\r\n";
  game.WriteFile("sources/HiScore.dat", table);
  game.Start();
  game.Wait(5000);
  game.Ticks(4 * 3 + 1);  // three dots
  EXPECT_EQ(game.game.Hero.Score, 3);
  EXPECT_FALSE(game.game.World.RecordReached);
  game.Ticks(4);
  EXPECT_TRUE(game.game.World.RecordReached);
  EXPECT_FALSE(game.game.NewRecordShown);
  game.Ticks(8);
  EXPECT_EQ(game.game.Hero.Score, 6);
  EXPECT_TRUE(game.game.NewRecordShown);
}

}  // namespace
