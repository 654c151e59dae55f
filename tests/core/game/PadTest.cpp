// A game controller's buttons, as the game takes them.
#include <gtest/gtest.h>

#include "tests/support/CoreGame.h"
#include "tests/support/GameState.h"
#include "tests/support/Maps.h"

namespace {

using test::CoreGame;

// The game on kJunction after input, milliseconds into the get-ready wait or
// past it, then 600 ms more; the map's file left out, as each game has a
// folder of its own.
std::string Played(std::int64_t after, const TInput& input) {
  CoreGame game({test::kJunction});
  game.Wait(after);
  game.Feed(input);
  game.Wait(600);
  game.game.World.MapFile.clear();
  return test::GameState(game.game);
}

// The d-pad steers exactly as the arrow keys do, the buffered turn included.
TEST(Pad, DirectionsAreTheArrowKeys) {
  const std::pair<TPadButton, TKey> ways[] = {{TPadButton::Left, vk::Left},
                                              {TPadButton::Up, vk::Up},
                                              {TPadButton::Right, vk::Right},
                                              {TPadButton::Down, vk::Down}};
  for (const auto& [button, key] : ways)
    EXPECT_EQ(Played(kReadyInterval + 120, TInput::PadPress(button)),
              Played(kReadyInterval + 120, TInput::HeroKey(key)))
        << key;
  // And a press during the get-ready wait ends it, as a key does.
  EXPECT_EQ(Played(0, TInput::PadPress(TPadButton::Down)), Played(0, TInput::HeroKey(vk::Down)));
}

TEST(Pad, StartPausesAndResumes) {
  CoreGame game({test::kQuiet});
  game.Wait(kReadyInterval);
  game.Feed(TInput::PadPress(TPadButton::Start));
  EXPECT_TRUE(game.game.Paused);
  EXPECT_FALSE(game.game.World.Timer.Enabled());
  game.Feed(TInput::PadPress(TPadButton::Start));
  EXPECT_FALSE(game.game.Paused);
  EXPECT_TRUE(game.game.World.Timer.Enabled());
}

struct BackCase {
  const char* name;
  std::vector<std::int64_t> pressedAfter;  // the game time before each press of Back
  std::int64_t thenWait;
  bool newGame;
};

class PadBack : public testing::TestWithParam<BackCase> {};

// Back starts a new game only when pressed twice within two seconds of game
// time; a single press starts nothing however long after.
TEST_P(PadBack, StartsANewGameOnlyWhenPressedTwiceWithinTwoSecondsOfGameTime) {
  const BackCase& c = GetParam();
  CoreGame game({test::kOneDot, test::kOneDot});
  game.Wait(kReadyInterval);
  game.Ticks(5);  // the only dot: the next level and one point
  ASSERT_EQ(game.game.World.Level, 2);
  for (const std::int64_t after : c.pressedAfter) {
    game.Wait(after);
    game.Feed(TInput::PadPress(TPadButton::Back));
  }
  game.Wait(c.thenWait);
  EXPECT_EQ(game.game.World.Level, c.newGame ? 1 : 2);
  EXPECT_EQ(game.game.Hero.Score, c.newGame ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Presses, PadBack,
                         testing::Values(BackCase{"once", {0}, kReadyInterval, false},
                                         BackCase{"at_once", {0, 0}, 0, true},
                                         BackCase{"two_seconds", {0, 2000}, 0, true},
                                         BackCase{"a_moment_late", {0, 2001}, 0, false},
                                         BackCase{"slow_then_quick", {0, 3000, 500}, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// After a new game a single press starts counting again.
TEST(PadBack, ThePairIsUsedUp) {
  CoreGame game({test::kQuiet});
  game.Feed(TInput::PadPress(TPadButton::Back));
  game.Feed(TInput::PadPress(TPadButton::Back));
  game.game.Hero.Score = 7;
  game.Wait(100);
  game.Feed(TInput::PadPress(TPadButton::Back));
  EXPECT_EQ(game.game.Hero.Score, 7);
}

}  // namespace
