// An open menu holds the game: nothing moves behind it, and when it closes the
// game goes on as it stood, paused or not.
#include <gtest/gtest.h>

#include "tests/support/CoreGame.h"
#include "tests/support/GameState.h"
#include "tests/support/Maps.h"

namespace {

using test::CoreGame;
using test::GameState;

// Where the menu opens, and what the game is then.
struct HoldCase {
  const char* name;
  bool afterTheWait;  // in play rather than in the get-ready wait
  bool paused;
};

class MenuHold : public testing::TestWithParam<HoldCase> {};

TEST_P(MenuHold, NothingMovesWhileOpenAndTheGameGoesOnAsItWasAfter) {
  const HoldCase& c = GetParam();
  CoreGame game({test::kQuiet});
  if (c.afterTheWait) {
    game.Feed(TInput::HeroKey(vk::Right));
    game.Ticks(3);
  }
  if (c.paused) game.Do(TCommand::Pause);
  const std::string before = GameState(game.game);
  game.Feed(TInput::MenuOpen());
  EXPECT_TRUE(game.game.HeldByMenu);
  game.Wait(3 * kReadyInterval);
  EXPECT_EQ(GameState(game.game), before);
  EXPECT_EQ(game.game.Paused, c.paused) << "the menu is no pause";
  game.Feed(TInput::MenuClose());
  EXPECT_FALSE(game.game.HeldByMenu);
  EXPECT_EQ(game.game.Paused, c.paused);
  game.Wait(c.afterTheWait ? 2 * kPlayInterval : kReadyInterval + 2 * kPlayInterval);
  EXPECT_EQ(GameState(game.game) == before, c.paused) << "moves again unless paused";
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuHold,
                         testing::Values(HoldCase{"in_play", true, false},
                                         HoldCase{"in_the_wait", false, false},
                                         HoldCase{"paused_in_play", true, true},
                                         HoldCase{"paused_in_the_wait", false, true}),
                         [](const testing::TestParamInfo<HoldCase>& info) {
                           return std::string(info.param.name);
                         });

// Play goes on where it stood: the hero is where it was when the menu opened,
// a step from it a tick after the close.
TEST(MenuHold, PlayResumesFromWhereItStood) {
  CoreGame game({test::kQuiet});
  game.Feed(TInput::HeroKey(vk::Right));
  game.Ticks(2);
  const int left = game.game.Hero.Left;
  game.Feed(TInput::MenuOpen());
  game.Wait(10000);
  EXPECT_EQ(game.game.Hero.Left, left);
  game.Feed(TInput::MenuClose());
  game.Ticks(1);
  EXPECT_GT(game.game.Hero.Left, left);
  EXPECT_LE(game.game.Hero.Left, left + kCellSize);
}

// What the player chooses from the menu acts, held or not: a pause chosen
// there stays after the menu closes; a new game chosen there waits behind it.
TEST(MenuHold, ACommandFromTheMenuActsAndTheHoldStaysUntilItCloses) {
  CoreGame game({test::kQuiet});
  game.Feed(TInput::HeroKey(vk::Right));
  game.Ticks(2);
  game.Feed(TInput::MenuOpen());
  game.Do(TCommand::Pause);
  game.Feed(TInput::MenuClose());
  EXPECT_TRUE(game.game.Paused);

  game.Feed(TInput::MenuOpen());
  game.Do(TCommand::NewGame);
  EXPECT_FALSE(game.game.Paused);
  game.Wait(2 * kReadyInterval);
  EXPECT_EQ(game.game.World.Timer.Handler(), TTimerHandler::EndReady);
  game.Feed(TInput::MenuClose());
  game.Wait(kReadyInterval);
  EXPECT_EQ(game.game.World.Timer.Handler(), TTimerHandler::Tick);
}

TEST(MenuHold, TheInputsAreSeenWithTheirGameTime) {
  CoreGame game({test::kQuiet});
  game.events.inputs.clear();
  game.game.Feed(TInput::MenuOpen(), 1200);
  game.game.Feed(TInput::MenuClose(), 2500);
  ASSERT_EQ(game.events.inputs.size(), 2u);
  EXPECT_EQ(game.events.inputs[0].first.Kind, TInput::MenuOpened);
  EXPECT_EQ(game.events.inputs[0].second, 1200);
  EXPECT_EQ(game.events.inputs[1].first.Kind, TInput::MenuClosed);
  EXPECT_EQ(game.events.inputs[1].second, 2500);
}

}  // namespace
