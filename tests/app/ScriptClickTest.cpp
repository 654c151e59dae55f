// The script's clicks on the hero, a cell and a robot reach the game.
#include <gtest/gtest.h>

#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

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
