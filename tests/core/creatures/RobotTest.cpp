#include <gtest/gtest.h>

#include "tests/support/CoreGame.h"

namespace {

using test::CoreGame;

using Map = std::vector<std::string>;

Map Walls() { return Map(16, std::string(24, '1')); }
void Put(Map& map, int row, int col, char c) {
  map[std::size_t(row - 1)][std::size_t(col - 1)] = c;
}
void Column(Map& map, int col, int fromRow, int toRow) {
  for (int row = fromRow; row <= toRow; ++row) Put(map, row, col, 'V');
}
void Row(Map& map, int row, int fromCol, int toCol) {
  for (int col = fromCol; col <= toCol; ++col) Put(map, row, col, 'V');
}

struct Game : CoreGame {
  using CoreGame::CoreGame;
  TRobot& Robot(int n) { return game.Roboti.Robots[n]; }
  THltavec& Hero() { return game.Hero; }
};

// Robots 2 to 4, walled in on row 15 where they never meet anyone; put robot 1
// earlier in reading order.
void BoxRobotsTwoToFour(Map& map) {
  for (int col : {2, 4, 6}) Put(map, 15, col, 'R');
}

struct Position {
  int row, top, left, stepX, stepY, direction, phase;
};
void ExpectRobot(const TRobot& r, const Position& p, const std::string& when) {
  EXPECT_EQ(r.Row, p.row) << when;
  EXPECT_EQ(r.Top, p.top) << when;
  EXPECT_EQ(r.Left, p.left) << when;
  EXPECT_EQ(r.StepX, p.stepX) << when;
  EXPECT_EQ(r.StepY, p.stepY) << when;
  EXPECT_EQ(r.Direction, p.direction) << when;
  EXPECT_EQ(r.Phase, p.phase) << when;
}

// Robot `which` runs up column 10 from row 8 to a corridor along row 3; the hero
// stands boxed in on column 10; the other robots are boxed in far away.
Map TJunction(int which) {
  Map map = Walls();
  Row(map, 3, 2, 23);
  Column(map, 10, 4, 7);
  Put(map, 14, 10, 'P');
  std::vector<std::pair<int, int>> boxes = {{5, 20}, {15, 2}, {15, 4}, {15, 6}};
  boxes.insert(boxes.begin() + (which - 1), {8, 10});
  boxes.erase(boxes.begin() + which);  // the robots before `which` come earlier in reading order
  for (auto [row, col] : boxes) Put(map, row, col, 'R');
  return map;
}

TEST(RobotTurn, EqualColumnAtATJunctionFollowsTurnBias) {
  for (auto [which, stepX, direction] : {std::tuple{1, 6, 4}, {2, -6, 3}}) {
    Game game({TJunction(which)});
    ASSERT_EQ(game.Robot(which).StartRow, 8);
    ASSERT_EQ(game.Robot(which).StartCol, 10);
    EXPECT_EQ(game.Robot(which).Picture.Name(), "Hltavec_11");
    game.Wait(kReadyInterval);
    game.Ticks(1);
    EXPECT_EQ(game.Robot(which).Picture.Name(), "Robot_2");
    game.Ticks(19);
    ExpectRobot(game.Robot(which), {3, CellTop(3), CellLeft(10), stepX, 0, direction, 1},
                "robot " + std::to_string(which) + " arriving on row 3");
    EXPECT_EQ(game.Robot(which).Picture.Name(), "Robot_1");
  }
}

TEST(RobotTurn, EqualRowTurnsDownForBiasPlusOneAndUpOtherwise) {
  for (auto [which, stepY, direction] : {std::tuple{1, 6, 2}, {2, -6, 1}}) {
    Map map = Walls();
    Row(map, 8, 5, 15);
    Put(map, 7, 15, 'V');
    Put(map, 9, 15, 'V');
    Put(map, 8, 20, 'P');
    std::vector<std::pair<int, int>> robots = {{15, 2}, {15, 4}, {15, 6}, {15, 8}};
    robots[std::size_t(which - 1)] = {8, 5};
    if (which == 2) robots[0] = {2, 2};
    for (auto [row, col] : robots) Put(map, row, col, 'R');
    Game game({map});
    game.Wait(kReadyInterval);
    // A wall above the start cell: it turns at once, towards the hero's column.
    game.Ticks(1);
    ExpectRobot(game.Robot(which), {8, CellTop(8), CellLeft(5) + 6, 6, 0, 4, 2}, "first tick");
    game.Ticks(39);
    ExpectRobot(game.Robot(which), {8, CellTop(8), CellLeft(15), 0, stepY, direction, 1},
                "at the wall");
  }
}

TEST(RobotTurn, DeadEndAlternatesTheAxesWhileStoppedOnItsCell) {
  Map map = Walls();
  Column(map, 10, 3, 7);
  Put(map, 8, 10, 'R');
  Put(map, 1, 2, 'P');
  BoxRobotsTwoToFour(map);
  Game game({map});
  game.Wait(kReadyInterval);
  game.Ticks(20);
  ExpectRobot(game.Robot(1), {3, CellTop(3), CellLeft(10), 0, 0, 3, 1}, "arrival");
  const std::string picture = game.Robot(1).Picture.Name();
  for (int tick = 0; tick < 6; ++tick) {
    game.Ticks(1);
    const int direction = tick % 2 == 0 ? 1 : 3;
    ExpectRobot(game.Robot(1), {3, CellTop(3), CellLeft(10), 0, 0, direction, 1},
                "stopped tick " + std::to_string(tick + 1));
    EXPECT_EQ(game.Robot(1).Picture.Name(), picture);
  }
}

TEST(RobotBlocking, HeadOnInACorridorOneCellWide) {
  Map map = Walls();
  Column(map, 5, 6, 8);
  Column(map, 5, 10, 13);
  Put(map, 5, 5, 'R');
  Put(map, 9, 5, 'R');
  Put(map, 14, 5, 'P');
  Put(map, 15, 10, 'R');
  Put(map, 15, 12, 'R');
  Game game({map});
  game.Wait(kReadyInterval);
  game.Robot(1).StepY = 6;
  game.Robot(1).Direction = 2;
  game.Ticks(6);
  ExpectRobot(game.Robot(1), {6, 177, CellLeft(5), 0, 6, 2, 3}, "tick 6");
  ExpectRobot(game.Robot(2), {8, 203, CellLeft(5), 0, -6, 1, 3}, "tick 6");
  game.Ticks(1);
  ExpectRobot(game.Robot(1), {6, 165, CellLeft(5), 0, 0, 4, 4}, "tick 7");
  ExpectRobot(game.Robot(2), {8, 197, CellLeft(5), 0, -6, 1, 4}, "tick 7");
  game.Ticks(1);
  ExpectRobot(game.Robot(1), {6, 183, CellLeft(5), 0, 6, 2, 4}, "tick 8");
  ExpectRobot(game.Robot(2), {7, 190, CellLeft(5), 0, 0, 3, 1}, "tick 8");
  game.Ticks(1);
  ExpectRobot(game.Robot(1), {7, 190, CellLeft(5), 0, 0, 4, 1}, "tick 9");
  ExpectRobot(game.Robot(2), {7, 190, CellLeft(5), 0, 6, 2, 1}, "tick 9");
}

struct BlockCase {
  int direction, along, across;
  bool blocked;
};

class BlockingWindow : public testing::TestWithParam<BlockCase> {};

// Robot 1 stands in the open, heading one way; robot 2 is put at a pixel offset.
TEST_P(BlockingWindow, BoundsAreInclusive) {
  const BlockCase c = GetParam();
  Map map = Walls();
  for (int row = 3; row <= 13; ++row) Row(map, row, 3, 21);
  Put(map, 8, 12, 'R');
  BoxRobotsTwoToFour(map);
  Put(map, 2, 2, 'P');
  Game game({map});
  TRobot& r = game.Robot(1);
  TRobot& o = game.Robot(2);
  const int dx[] = {0, 0, 0, -1, 1}, dy[] = {0, -1, 1, 0, 0};
  r.Direction = std::int16_t(c.direction);
  r.StepX = 6 * dx[c.direction];
  r.StepY = 6 * dy[c.direction];
  // Along the way ahead, and across it.
  const int ax = dx[c.direction], ay = dy[c.direction];
  o.Left = r.Left + ax * c.along + (ax == 0 ? c.across : 0);
  o.Top = r.Top + ay * c.along + (ay == 0 ? c.across : 0);
  EXPECT_EQ(r.IsBlocked(game.game.World, game.game.Roboti), c.blocked);
}

INSTANTIATE_TEST_SUITE_P(Windows, BlockingWindow,
                         testing::Values(BlockCase{1, 6, 0, false}, BlockCase{1, 7, 0, true},
                                         BlockCase{1, 31, 0, true}, BlockCase{1, 32, 0, false},
                                         BlockCase{1, 20, 17, true}, BlockCase{1, 20, -17, true},
                                         BlockCase{1, 20, 18, false}, BlockCase{2, 7, 0, true},
                                         BlockCase{2, 31, -17, true}, BlockCase{2, -20, 0, false},
                                         BlockCase{3, 7, 17, true}, BlockCase{3, 32, 0, false},
                                         BlockCase{4, 31, 0, true}, BlockCase{4, 0, 0, false},
                                         BlockCase{4, 20, 18, false}));

struct CatchCase {
  int dx, dy;
  bool caught;
};

class Catch : public testing::TestWithParam<CatchCase> {};

// Closer than 18.75 pixels on both axes: at most 18 whole pixels.
TEST_P(Catch, Distance) {
  const CatchCase c = GetParam();
  Map map = Walls();
  Put(map, 8, 12, 'R');
  BoxRobotsTwoToFour(map);
  Put(map, 2, 2, 'P');
  Game game({map});
  game.Hero().Left = game.Robot(1).Left + c.dx;
  game.Hero().Top = game.Robot(1).Top + c.dy;
  game.Robot(1).Move(
      game.game.World, game.Hero(),
      game.game.Roboti);  // boxed in: it stops on its cell, and a stopped robot still catches
  EXPECT_EQ(!game.Hero().Alive, c.caught);
  if (c.caught) {
    EXPECT_EQ(game.Hero().Phase, 1);
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(game.Robot(n).Frozen);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, Catch,
                         testing::Values(CatchCase{19, 0, false}, CatchCase{13, 0, true},
                                         CatchCase{0, 18, true}, CatchCase{0, 19, false},
                                         CatchCase{10, 19, false}, CatchCase{-18, -18, true},
                                         CatchCase{-19, 5, false}));

TEST(RobotCatch, MovingRobotCatchesAtThirteenNotAtNineteen) {
  Map map = Walls();
  Row(map, 5, 2, 8);
  Put(map, 5, 7, 'R');
  Put(map, 5, 8, 'P');
  BoxRobotsTwoToFour(map);
  Game game({map});
  game.Wait(kReadyInterval);
  game.Robot(1).StepX = 6;
  game.Robot(1).StepY = 0;
  game.Robot(1).Direction = 4;
  ASSERT_EQ(game.Hero().Left, 175);
  game.Ticks(1);
  EXPECT_EQ(game.Robot(1).Left, 156);
  EXPECT_TRUE(game.Hero().Alive);
  game.Ticks(1);
  EXPECT_EQ(game.Robot(1).Left, 162);
  EXPECT_FALSE(game.Hero().Alive);
}

TEST(RobotCatch, LaterRobotsDoNotMoveInTheTickOfTheCatch) {
  Map map = Walls();
  Put(map, 3, 3, 'R');
  Put(map, 3, 6, 'R');
  Put(map, 3, 9, 'R');
  Put(map, 3, 12, 'R');
  Put(map, 2, 20, 'P');
  Game game({map});
  game.Wait(kReadyInterval);
  game.Hero().Left = game.Robot(2).Left + 5;
  game.Hero().Top = game.Robot(2).Top;
  const int before1 = game.Robot(1).Direction, before3 = game.Robot(3).Direction;
  game.Ticks(1);
  EXPECT_FALSE(game.Hero().Alive);
  EXPECT_NE(game.Robot(1).Direction, before1);  // robot 1 moved before the catch
  EXPECT_EQ(game.Robot(3).Direction, before3);  // robot 3 was frozen before its turn
  game.Ticks(1);
  EXPECT_EQ(game.Robot(1).Direction, 4);  // and nobody moves afterwards
}

TEST(RobotReset, BackOnTheStartCellAboutToGoUpKeepingItsPicture) {
  Game game({TJunction(1)});
  game.Wait(kReadyInterval);
  game.Ticks(6);
  game.Robot(1).Reset();
  ExpectRobot(game.Robot(1), {8, CellTop(8), CellLeft(10), 0, -6, 1, 1}, "after Reset");
  EXPECT_EQ(game.Robot(1).Picture.Name(), "Robot_3");
  EXPECT_EQ(game.Robot(2).TurnBias, -1);
  EXPECT_EQ(game.Robot(3).TurnBias, 1);
}

TEST(RobotMove, PhaseOutsideOneToFourNeverLooksOutsideTheFrames) {
  Game game({TJunction(1)});
  game.Robot(1).Phase = 7;
  game.Robot(1).Move(game.game.World, game.Hero(), game.game.Roboti);
  game.Robot(1).Phase = -3;
  game.Robot(1).Move(game.game.World, game.Hero(), game.game.Roboti);
  EXPECT_NE(game.Robot(1).Picture.Kind, TPicture::None);
}

}  // namespace
