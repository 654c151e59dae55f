#include <gtest/gtest.h>

#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"

namespace {

using test::CoreGame;

// A game on map, its get-ready wait over.
struct Walking : CoreGame {
  explicit Walking(const std::vector<std::string>& map) {
    WriteMap(1, map);
    Start();
    Wait(kReadyInterval);
  }
  THltavec& Hero() { return game.Hero; }
};

struct Frame {
  int left, top, phase;
  const char* picture;
};

TEST(HeroWalk, SixSixSixThenTheSnapOfSeven) {
  Walking walk(test::kJunction);
  const std::vector<Frame> expected = {{25, 65, 1, "Hltavec_41"}, {31, 65, 2, "Hltavec_42"},
                                       {37, 65, 3, "Hltavec_43"}, {43, 65, 4, "Hltavec_44"},
                                       {50, 65, 1, "Hltavec_41"}, {56, 65, 2, "Hltavec_42"}};
  for (std::size_t tick = 0; tick < expected.size(); ++tick) {
    walk.Ticks(1);
    EXPECT_EQ(walk.Hero().Left, expected[tick].left) << "tick " << tick + 1;
    EXPECT_EQ(walk.Hero().Top, expected[tick].top) << "tick " << tick + 1;
    EXPECT_EQ(walk.Hero().Phase, expected[tick].phase) << "tick " << tick + 1;
    EXPECT_EQ(walk.Hero().Picture.Name(), expected[tick].picture) << "tick " << tick + 1;
  }
}

TEST(HeroWalk, StopsAtAWallShowingItsHeading) {
  Walking walk(test::kQuiet);
  walk.Ticks(1 + 4 * 4 + 3);
  EXPECT_EQ(walk.Hero().Col, 6);
  EXPECT_EQ(walk.Hero().Left, CellLeft(6));
  EXPECT_EQ(walk.Hero().StepX, 0);
  EXPECT_EQ(walk.Hero().Phase, 1);  // a standing hero keeps its phase
  EXPECT_EQ(walk.Hero().Picture.Name(), "Hltavec_41");
  EXPECT_EQ(walk.Hero().Score, 3);
}

TEST(HeroWalk, StopsAtTheEdgeOfTheBoard) {
  std::vector<std::string> open = test::kQuiet;
  open[1] = "1PDDDDDDDDDDDDDDDDDDDDDD";
  Walking walk(open);
  walk.Ticks(1 + 22 * 4 + 4);
  EXPECT_EQ(walk.Hero().Col, 24);
  EXPECT_EQ(walk.Hero().StepX, 0);
  EXPECT_EQ(walk.Hero().Left, CellLeft(24));
}

TEST(HeroTurn, BufferedTurnIsTakenAtTheFirstCellThatAllowsIt) {
  Walking walk(test::kJunction);
  walk.Ticks(2);
  walk.Key(vk::Down);
  // Columns 3 and 4 have walls below: the hero goes on to column 5 and turns there.
  walk.Ticks(4 * 3 - 1);
  EXPECT_EQ(walk.Hero().Col, 5);
  EXPECT_EQ(walk.Hero().Direction, kDown);
  EXPECT_EQ(walk.Hero().StepY, 6);
  EXPECT_EQ(walk.Hero().StepX, 0);
  EXPECT_EQ(walk.Hero().Left, CellLeft(5));
  walk.Ticks(1);
  EXPECT_EQ(walk.Hero().Top, CellTop(2) + 6);
}

TEST(HeroTurn, AnyOtherKeyForgetsThePendingTurn) {
  Walking walk(test::kJunction);
  walk.Ticks(2);
  walk.Key(vk::Down);
  walk.Key(vk::Space);
  walk.Ticks(4 * 6);
  EXPECT_EQ(walk.Hero().Row, 2);
  EXPECT_EQ(walk.Hero().Col, 7);
  EXPECT_EQ(walk.Hero().LastKey, 32);
}

TEST(HeroTurn, OppositeArrowFinishesTheStepThenTurnsBack) {
  Walking walk(test::kJunction);
  walk.Ticks(2);  // 6 pixels towards column 3
  walk.Key(vk::Left);
  walk.Ticks(2);
  EXPECT_EQ(walk.Hero().Left, 43);  // still going right
  walk.Ticks(1);
  EXPECT_EQ(walk.Hero().Col, 3);
  EXPECT_EQ(walk.Hero().Left, CellLeft(3));
  EXPECT_EQ(walk.Hero().Direction, kLeft);
  walk.Ticks(1);
  EXPECT_EQ(walk.Hero().Left, CellLeft(3) - 6);
}

TEST(HeroTurn, StandingHeroTriesItsKeyEveryTick) {
  Walking walk(test::kJunction);
  walk.Key(vk::Up);  // a wall above: the hero stands on its cell
  walk.Ticks(3);
  EXPECT_EQ(walk.Hero().StepX, 0);
  EXPECT_EQ(walk.Hero().Left, 25);
  walk.Key(vk::Right);
  walk.Ticks(1);
  EXPECT_EQ(walk.Hero().StepX, 6);
}

TEST(HeroEat, EachDotOnArrivalRaisesTheScoreAndClearsTheCell) {
  Walking walk(test::kQuiet);
  walk.Ticks(4);
  EXPECT_EQ(walk.Hero().Score, 0);
  EXPECT_TRUE(walk.events.heard.empty());
  walk.Ticks(1);
  EXPECT_EQ(walk.Hero().Score, 1);
  EXPECT_EQ(walk.game.World.DotsLeft, 6);
  const TPole& cell = walk.game.World.Cells[2][3];
  EXPECT_TRUE(cell.Empty);
  EXPECT_EQ(cell.Tile, 0);
  EXPECT_TRUE(cell.HasPicture);
  ASSERT_FALSE(walk.events.heard.empty());
  EXPECT_EQ(walk.events.heard.back().first, "sound Ham");
}

TEST(HeroReset, StartsStandingHeadingRightAndForgetsItsKey) {
  Walking walk(test::kJunction);
  walk.Ticks(3);
  walk.Key(vk::Down);
  walk.Hero().Reset();
  EXPECT_EQ(walk.Hero().LastKey, 39);
  EXPECT_EQ(walk.Hero().Col, 2);
  EXPECT_EQ(walk.Hero().Left, 25);
  EXPECT_EQ(walk.Hero().Direction, kRight);
  EXPECT_EQ(walk.Hero().Phase, 1);
  EXPECT_TRUE(walk.Hero().Alive);
  EXPECT_FALSE(walk.Hero().Frozen);
}

}  // namespace
