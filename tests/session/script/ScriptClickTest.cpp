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

// A click at the game's own pixel, as the window's comes: on the board it
// pauses and resumes, on the strip above it nothing.
TEST(HeroClick, AClickAtAPixelMeetsWhatIsThere) {
  Game game({kQuiet});
  game.Run({"click at 300 250"});
  EXPECT_EQ(PauseCaption(), "&Pokracovat");
  game.Run({"click at 10 10", "click at -5 9000"});
  EXPECT_EQ(PauseCaption(), "&Pokracovat");
  game.Run({"click at 0 40"});
  EXPECT_EQ(PauseCaption(), "&Pause");
}

}  // namespace
