/*
 * Walks the hero over small maps and checks where it stands, which way it steps and which picture
 * it shows after an exact number of ticks. A Game must be built first, because the tests read and
 * change its state through Core(). The 5000 ms wait takes a test to the brink of walking; one tick
 * then sets the hero going and four more carry it over a 25-pixel cell. Keys sent between ticks
 * are remembered in LastKey and tried when the hero is on a cell, so the tick a key falls in
 * decides the result.
 */
#include <gtest/gtest.h>

#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

struct Frame {
  int left, top, phase;
  const char* picture;
};

// The first tick leaves the hero at 25 and only starts it. Steps of 6 then give 31, 37 and 43, and
// the fourth step is 7 to land on the next cell's edge at 50, since 4 * 6 is one short of 25.
TEST(HeroWalk, SixSixSixThenTheSnapOfSeven) {
  Game game({kJunction});
  game.Run({"wait 5000"});
  const std::vector<Frame> expected = {{25, 65, 1, "Hltavec_41"}, {31, 65, 2, "Hltavec_42"},
                                       {37, 65, 3, "Hltavec_43"}, {43, 65, 4, "Hltavec_44"},
                                       {50, 65, 1, "Hltavec_41"}, {56, 65, 2, "Hltavec_42"}};
  for (std::size_t tick = 0; tick < expected.size(); ++tick) {
    game.Ticks(1);
    EXPECT_EQ(Core().Hero.Left, expected[tick].left) << "tick " << tick + 1;
    EXPECT_EQ(Core().Hero.Top, expected[tick].top) << "tick " << tick + 1;
    EXPECT_EQ(Core().Hero.Phase, expected[tick].phase) << "tick " << tick + 1;
    EXPECT_EQ(Core().Hero.Picture.Name(), expected[tick].picture) << "tick " << tick + 1;
  }
}

TEST(HeroWalk, StopsAtAWallShowingItsHeading) {
  Game game({kQuiet});
  game.Run({"wait 5000"});
  // One tick to start, four cells from column 2 to column 6, then three ticks more to show that
  // the wall holds the hero there.
  game.Ticks(1 + 4 * 4 + 3);
  EXPECT_EQ(Core().Hero.Col, 6);
  EXPECT_EQ(Core().Hero.Left, CellLeft(6));
  EXPECT_EQ(Core().Hero.StepX, 0);
  EXPECT_EQ(Core().Hero.Phase, 1);  // a standing hero keeps its phase
  EXPECT_EQ(Core().Hero.Picture.Name(), "Hltavec_41");
  EXPECT_EQ(Core().Hero.Score, 3);
}

TEST(HeroWalk, StopsAtTheEdgeOfTheBoard) {
  std::vector<std::string> open = kQuiet;
  open[1] = "1PDDDDDDDDDDDDDDDDDDDDDD";
  Game game({open});
  game.Run({"wait 5000"});
  // From column 2 to column 24 is 22 cells of four ticks; the last four ticks would carry the hero
  // off the board if its edge did not stop it.
  game.Ticks(1 + 22 * 4 + 4);
  EXPECT_EQ(Core().Hero.Col, 24);
  EXPECT_EQ(Core().Hero.StepX, 0);
  EXPECT_EQ(Core().Hero.Left, CellLeft(24));
}

TEST(HeroTurn, BufferedTurnIsTakenAtTheFirstCellThatAllowsIt) {
  Game game({kJunction});
  game.Run({"wait 5000"});
  game.Ticks(2);
  game.Run({"key DOWN"});
  // Columns 3 and 4 have walls below: the hero goes on to column 5 and turns there.
  game.Ticks(4 * 3 - 1);
  EXPECT_EQ(Core().Hero.Col, 5);
  EXPECT_EQ(Core().Hero.Direction, kDown);
  EXPECT_EQ(Core().Hero.StepY, 6);
  EXPECT_EQ(Core().Hero.StepX, 0);
  EXPECT_EQ(Core().Hero.Left, CellLeft(5));
  // The turn was chosen in the tick that reached column 5, tick 13 = 1 + 4 * 3; the first 6 pixels
  // down come one tick later.
  game.Ticks(1);
  EXPECT_EQ(Core().Hero.Top, CellTop(2) + 6);
}

TEST(HeroTurn, AnyOtherKeyForgetsThePendingTurn) {
  Game game({kJunction});
  game.Run({"wait 5000"});
  game.Ticks(2);
  game.Run({"key DOWN", "key shift+SPACE"});
  game.Ticks(4 * 6);
  // Still in row 2 and past column 5, where the remembered DOWN would have turned the hero.
  EXPECT_EQ(Core().Hero.Row, 2);
  EXPECT_EQ(Core().Hero.Col, 7);
  EXPECT_EQ(Core().Hero.LastKey, 32);
}

TEST(HeroTurn, OppositeArrowFinishesTheStepThenTurnsBack) {
  Game game({kJunction});
  game.Run({"wait 5000"});
  game.Ticks(2);  // 6 pixels towards column 3
  game.Run({"key LEFT"});
  game.Ticks(2);
  EXPECT_EQ(Core().Hero.Left, 43);  // still going right
  game.Ticks(1);
  EXPECT_EQ(Core().Hero.Col, 3);
  EXPECT_EQ(Core().Hero.Left, CellLeft(3));
  EXPECT_EQ(Core().Hero.Direction, kLeft);
  game.Ticks(1);
  EXPECT_EQ(Core().Hero.Left, CellLeft(3) - 6);
}

TEST(HeroTurn, StandingHeroTriesItsKeyEveryTick) {
  Game game({kJunction});
  game.Run({"wait 5000", "key UP"});  // a wall above: the hero stands on its cell
  game.Ticks(3);
  EXPECT_EQ(Core().Hero.StepX, 0);
  EXPECT_EQ(Core().Hero.Left, 25);
  game.Run({"key RIGHT"});
  game.Ticks(1);
  // The key is taken up within one tick because a standing hero has no step to finish.
  EXPECT_EQ(Core().Hero.StepX, 6);
}

TEST(HeroEat, EachDotOnArrivalRaisesTheScoreAndClearsTheCell) {
  Game game({kQuiet});
  game.Run({"wait 5000"});
  game.Ticks(4);
  EXPECT_EQ(Core().Hero.Score, 0);
  // The fifth tick brings the hero to column 3, so the dot counts on arrival and not while the
  // hero is still at 43.
  auto state = game.Run({"wait 60", "dump"});
  EXPECT_EQ(Core().Hero.Score, 1);
  EXPECT_EQ(state["window"]["Points"], "1");
  EXPECT_EQ(Core().World.DotsLeft, 6);
  const TPole& cell = Core().World.Cells[2][3];
  EXPECT_TRUE(cell.Empty);
  EXPECT_EQ(cell.Tile, 0);
  EXPECT_TRUE(cell.HasPicture);
  ASSERT_FALSE(state["log"].empty());
  EXPECT_EQ(state["log"].back()["event"], "sound");
  EXPECT_EQ(state["log"].back()["name"], "Ham");
}

TEST(HeroReset, StartsStandingHeadingRightAndForgetsItsKey) {
  Game game({kJunction});
  game.Run({"wait 5000"});
  game.Ticks(3);
  game.Run({"key DOWN"});
  // Called in mid-step, at 37 with phase 3 and DOWN pending, so that each of these has to be put
  // back.
  Core().Hero.Reset();
  EXPECT_EQ(Core().Hero.LastKey, 39);
  EXPECT_EQ(Core().Hero.Col, 2);
  EXPECT_EQ(Core().Hero.Left, 25);
  EXPECT_EQ(Core().Hero.Direction, kRight);
  EXPECT_EQ(Core().Hero.Phase, 1);
  EXPECT_TRUE(Core().Hero.Alive);
  EXPECT_FALSE(Core().Hero.Frozen);
}

TEST(HeroClick, ClickOnTheHeroOrACellTogglesThePause) {
  Game game({kQuiet});
  game.Run({"click hero"});
  EXPECT_EQ(PauseCaption(), "&Pokracovat");
  EXPECT_FALSE(Core().World.Timer.Enabled());
  game.Run({"click cell 16 24"});
  EXPECT_EQ(PauseCaption(), "&Pause");
  EXPECT_TRUE(Core().World.Timer.Enabled());
  game.Run({"click robot 3"});
  EXPECT_EQ(PauseCaption(), "&Pokracovat");
}

}  // namespace
