// A game controller's A button in the runner's windows, through its pad command.
#include <gtest/gtest.h>

#include "tests/support/TestGame.h"

namespace {

using namespace test;

TEST(Pad, AAnswersAMessageBoxAndNothingElse) {
  Game game({}, false);
  auto state = game.Run({"dump", "pad A", "dump"});
  EXPECT_EQ(game.Session().Dumps()[0]["modal"], nlohmann::json({"Message"}));
  EXPECT_EQ(state["modal"], nlohmann::json::array());
  // In the main window and in the other windows, A does nothing.
  state = game.Run({"pad A", "menu About1", "pad A", "dump", "ok", "dump"});
  EXPECT_EQ(game.Session().Dumps().end()[-2]["modal"], nlohmann::json({"About"}));
  EXPECT_EQ(state["modal"], nlohmann::json::array());
}

}  // namespace
