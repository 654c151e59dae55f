// The rules on the game core alone: no window, no runner, no game folder.
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/game/Game.h"
#include "tests/support/CoreGame.h"

namespace {

using test::CoreGame;
using test::RecordingEvents;

struct TurnCase {
  const char* name;
  int heroRow, heroCol;
  std::int32_t bias;
  std::int16_t direction;  // the robot's way after the wall above stops it
};

class RobotTurn : public testing::TestWithParam<TurnCase> {};

// A robot going up meets the wall and turns onto the other axis, towards the
// hero's column; on the hero's own column its bias decides.
TEST_P(RobotTurn, TowardsTheHeroOnTheOtherAxis) {
  const TurnCase& c = GetParam();
  CoreGame core;
  core.EmptyBoard();
  for (int n = 1; n <= 4; ++n) core.Place(core.game.Roboti.Robots[n], 14, 2 + 3 * n);
  TRobot& robot = core.game.Roboti.Robots[1];
  core.Place(robot, 8, 12);
  core.Wall(7, 12);
  robot.TurnBias = c.bias;
  core.Place(core.game.Hero, c.heroRow, c.heroCol);
  robot.Move(core.game.World, core.game.Hero, core.game.Roboti);
  EXPECT_EQ(robot.Direction, c.direction);
  EXPECT_EQ(robot.StepX, c.direction == kRight ? kRobotStep : -kRobotStep);
  EXPECT_EQ(robot.StepY, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RobotTurn,
                         testing::Values(TurnCase{"hero_right", 3, 20, 1, kRight},
                                         TurnCase{"hero_left", 3, 4, 1, kLeft},
                                         TurnCase{"same_column_bias_right", 3, 12, 1, kRight},
                                         TurnCase{"same_column_bias_left", 3, 12, -1, kLeft}),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu's pause table shows the flag and the clock together; here the two
// disagree, and each change of the clock is told once.
TEST(CorePause, ADeathStopsTheClockAndTheNextToggleActsOnTheFlagAlone) {
  CoreGame core;
  TGame& game = core.game;
  // A get-ready wait, then a death.
  game.World.Timer.SetHandler(TTimerHandler::EndReady);
  game.World.Timer.SetInterval(kReadyInterval);
  game.World.Timer.SetEnabled(true);
  game.World.Timer.SetEnabled(false);
  const int changes = core.events.timerChanges;
  game.TogglePause();
  EXPECT_TRUE(game.Paused);
  EXPECT_FALSE(game.World.Timer.Enabled());
  game.TogglePause();
  EXPECT_FALSE(game.Paused);
  EXPECT_TRUE(game.World.Timer.Enabled());
  EXPECT_EQ(core.events.timerChanges, changes + 1);
}

TEST(CoreErrors, AnErrorThatEscapesAHandlerIsReportedAndTheGameGoesOn) {
  RecordingEvents events;
  TGame game(events, {"/nonexistent", "/nonexistent/HiScore.dat", "/nonexistent/saves.sav", {}});
  game.Handle([] { throw EInOutError("broken"); });
  EXPECT_EQ(events.said, std::vector<std::string>{"error broken"});
}

}  // namespace
