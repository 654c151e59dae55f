/*
 * Drives a game with scripted commands such as "wait 60", "key A" and "menu Pause1", then reads
 * the result from the state shared through Core(). One timer serves two phases: a 5000 ms wait
 * that ends in EndReady, then play, where Tick runs at 60 ms intervals. The later tests count
 * ticks to bring the hero onto a dot, because clearing a board or beating a record shows in the
 * tick of arrival. A test has to make its Game before it reads Core().
 */
#include <gtest/gtest.h>

#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

struct ClockState {
  bool enabled;
  int interval;
  const char* handler;
};

// Compares the handler by name as well as the times, since a timer left on EndReady could
// otherwise pass for one in play. The text in when tells which of several calls in a test failed.
void ExpectClock(const ClockState& expected, const char* when) {
  EXPECT_EQ(Core().World.Timer.Enabled(), expected.enabled) << when;
  EXPECT_EQ(Core().World.Timer.Interval(), expected.interval) << when;
  EXPECT_STREQ(HandlerName(Core().World.Timer.Handler()), expected.handler) << when;
}

// Pausing changes just the enabled flag: interval and handler stay, so they still tell whether the
// wait or play was interrupted.
constexpr ClockState kStopped{false, 60, "Tick"}, kWaiting{true, 5000, "EndReady"},
    kWaitingPaused{false, 5000, "EndReady"}, kPlaying{true, 60, "Tick"};

TEST(Clock, WaitThenTicksEverySixtyMilliseconds) {
  Game game({kQuiet});
  ExpectClock(kWaiting, "at start");
  game.Run({"wait 4999"});
  ExpectClock(kWaiting, "just before the wait ends");
  game.Run({"wait 1"});
  ExpectClock(kPlaying, "after the wait");
  // The first tick comes 60 ms after the wait: the hero sets off to the right.
  game.Run({"wait 59"});
  EXPECT_EQ(Core().Hero.StepX, 0);
  game.Run({"wait 1"});
  EXPECT_EQ(Core().Hero.StepX, 6);
}

// A key that is no direction ends the wait too. The 60 ms count from that key press, at 1000 ms,
// not from where the full wait would have ended.
TEST(Clock, KeyEndsTheWaitAndTheFirstTickComesSixtyLater) {
  Game game({kQuiet});
  game.Run({"wait 1000", "key A"});
  ExpectClock(kPlaying, "after the key");
  EXPECT_EQ(Core().Hero.LastKey, 'A');
  game.Run({"wait 59"});
  EXPECT_EQ(Core().Hero.Phase, 1);
  EXPECT_EQ(Core().Hero.StepX, 0);
  // RIGHT replaces the stored 'A' one millisecond before the first tick, and that tick already
  // uses it.
  game.Run({"key RIGHT", "wait 1"});
  EXPECT_EQ(Core().Hero.StepX, 6);
}

// With 3000 of 5000 ms gone, 2000 would be left. Still waiting 4999 ms after resuming shows that
// the remainder is not carried over.
TEST(Clock, PausingTheWaitAndResumingRestartsAllOfIt) {
  Game game({kQuiet});
  game.Run({"wait 3000", "menu Pause1"});
  ExpectClock(kWaitingPaused, "paused in the wait");
  game.Run({"wait 10000", "menu Pause1", "wait 4999"});
  ExpectClock(kWaiting, "resumed, 4999 ms later");
  game.Run({"wait 1"});
  ExpectClock(kPlaying, "resumed, 5000 ms later");
}

TEST(Clock, KeyWhileTheWaitIsPausedSwitchesToPlayWithoutResuming) {
  Game game({kQuiet});
  // The key swaps handler and interval to those of play but leaves the timer disabled, so the menu
  // item still offers to continue.
  game.Run({"menu Pause1", "key RIGHT"});
  ExpectClock(kStopped, "paused, after the key");
  EXPECT_EQ(PauseCaption(), "&Pokracovat");
  game.Run({"wait 1000"});
  // 1000 ms would hold sixteen ticks; the hero still at Left 25 proves that none ran.
  EXPECT_EQ(Core().Hero.Left, 25);
  game.Run({"menu Pause1", "wait 60"});
  ExpectClock(kPlaying, "resumed");
  EXPECT_EQ(Core().Hero.StepX, 6);
}

TEST(Clock, PausedPlayIsStoppedAndResumesWithoutAWait) {
  Game game({kQuiet});
  game.Run({"wait 5000", "menu Pause1"});
  ExpectClock(kStopped, "paused in play");
  game.Run({"wait 500", "menu Pause1"});
  ExpectClock(kPlaying, "resumed");
}

// The map is replaced inside the tick that eats the last dot, so the checks below see level 2
// before it has had a tick.
TEST(LevelFlow, LastDotLoadsTheNextLevelAtOnce) {
  std::vector<std::string> second = kQuiet;
  Game game({kOneDot, second});
  game.Run({"wait 5000"});
  game.Ticks(5);  // the hero arrives on the dot in the fifth tick
  EXPECT_EQ(Core().World.Level, 2);
  EXPECT_EQ(Core().Hero.Score, 1);
  // The new board's count: three dots plus one under each of the four robots.
  EXPECT_EQ(Core().World.DotsLeft, 7);
  ExpectClock(kWaiting, "the next level's wait");
  // The level start placed the hero; nothing else of that tick ran.
  EXPECT_EQ(Core().Hero.Left, 25);
  EXPECT_EQ(Core().Hero.StepX, 0);
  EXPECT_EQ(Core().Hero.Picture.Name(), "Hltavec_41");
}

// The parameter is whether a damaged level 3 exists. A missing file and an unreadable one have to
// end alike.
class Wrap : public testing::TestWithParam<bool> {};

TEST_P(Wrap, MissingOrBadNextMapWrapsToLevelOneKeepingTheScore) {
  Game game({kOneDot, kOneDot});
  if (GetParam()) {
    std::vector<std::string> bad = kQuiet;
    bad[5][3] = 'x';
    game.Folder().WriteMap(3, bad);
  }
  game.Run({"wait 5000"});
  game.Ticks(5);
  EXPECT_EQ(Core().World.Level, 2);
  game.Run({"wait 5000"});
  // Stops one tick short, so that the tick that opens the message box runs inside the script
  // below, which can look at the box and close it.
  game.Ticks(4);
  // The fifth tick clears level 2 and finds no level 3: its message waits for us.
  auto state = game.Run({"wait 60", "dump", "ok", "dump"});
  // The first dump is taken with the box open and the game paused; state is taken after "ok".
  const auto& inBox = game.Session().Dumps()[0];
  EXPECT_EQ(inBox["modal"], nlohmann::json({"Message"}));
  EXPECT_EQ(inBox["window"]["Pause1"], "&Pokracovat");
  EXPECT_EQ(inBox["world"]["Timer"]["Enabled"], false);
  EXPECT_EQ(inBox["log"].back()["text"],
            "Další kola nebyla nalezena... hra proto bude pokračovat prvním kolem...");
  EXPECT_EQ(state["window"]["Pause1"], "&Pause");
  EXPECT_EQ(state["world"]["Level"], 1);
  // One dot from each of the two levels: the wrap to level 1 does not reset the score.
  EXPECT_EQ(state["hero"]["Score"], 2);
  EXPECT_EQ(state["hero"]["Lives"], 4);
  EXPECT_EQ(state["world"]["DotsLeft"], 1);
  EXPECT_EQ(state["world"]["Timer"]["Interval"], 5000);
  EXPECT_EQ(state["world"]["Timer"]["Enabled"], true);
  EXPECT_EQ(state["world"]["Ranked"], true);
}

INSTANTIATE_TEST_SUITE_P(NextMap, Wrap, testing::Values(false, true));

// An opened map has no successor: level -1 repeats itself, unranked. The dot eaten in the fifth
// tick would give score 1, so 0 shows the reset and DotsLeft 1 the fresh read.
TEST(LevelFlow, MapOpenedByHandIsReadAgainWithTheScoreAtZero) {
  Game game({kQuiet});
  game.Folder().WriteFile("mine.map", MapText(kOneDot));
  game.Run({"menu Open1", "open mine.map", "wait 5000"});
  EXPECT_EQ(Core().World.Level, -1);
  EXPECT_FALSE(Core().World.Ranked);
  game.Ticks(5);
  EXPECT_EQ(Core().World.Level, -1);
  EXPECT_EQ(Core().Hero.Score, 0);
  EXPECT_EQ(Core().Hero.Lives, 4);
  EXPECT_EQ(Core().World.DotsLeft, 1);
  ExpectClock(kWaiting, "the replay's wait");
}

TEST(Record, BeatingTheTenthPlaceSetsTheFlagAndTheFirstShowsTheBadge) {
  // The start is put off with false so that the score table is in place before the game starts.
  Game game({kBox}, false);
  // Tenth place 3 points, first place 5.
  std::string table;
  for (int i = 0; i < 10; ++i) table += "X\r\n" + std::to_string(i < 9 ? 5 : 3) + "\r\n";
  game.Folder().WriteFile("sources/HiScore.dat", table);
  game.Start();
  game.Run({"wait 5000"});
  // The hero eats dot n in tick 4n + 1: three dots by tick 13, four by tick 17, six by tick 25.
  game.Ticks(4 * 3 + 1);  // three dots
  EXPECT_EQ(Core().Hero.Score, 3);
  // Three points only equal the tenth place; a record needs more.
  EXPECT_FALSE(Core().World.RecordReached);
  game.Ticks(4);
  EXPECT_TRUE(Core().World.RecordReached);
  EXPECT_FALSE(Core().NewRecordShown);
  game.Ticks(8);
  EXPECT_EQ(Core().Hero.Score, 6);
  EXPECT_TRUE(Core().NewRecordShown);
}

}  // namespace
