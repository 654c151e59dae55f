// A game controller through the runner's pad command, which takes the path a
// real controller's buttons take.
#include <gtest/gtest.h>

#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

nlohmann::ordered_json Played(const std::vector<std::string>& lines) {
  Game game({kJunction});
  auto state = game.Run(lines);
  state.erase("log");
  state["world"].erase("MapFile");  // each game has a folder of its own
  return state;
}

// The d-pad steers exactly as the arrow keys do, the buffered turn included.
TEST(Pad, DirectionsAreTheArrowKeys) {
  for (const char* way : {"LEFT", "UP", "RIGHT", "DOWN"}) {
    const std::vector<std::string> before = {"wait 5000", "wait 120"};
    auto with = [&](const std::string& press) {
      std::vector<std::string> lines = before;
      lines.insert(lines.end(), {press, "wait 600", "dump"});
      return Played(lines);
    };
    EXPECT_EQ(with(std::string("pad ") + way), with(std::string("key ") + way)) << way;
  }
  // And a press during the get-ready wait ends it, as a key does.
  EXPECT_EQ(Played({"pad DOWN", "dump"}), Played({"key DOWN", "dump"}));
}

TEST(Pad, StartPausesAndResumes) {
  Game game({kQuiet});
  auto paused = game.Run({"wait 5000", "pad START", "dump"});
  EXPECT_EQ(paused["window"]["Pause1"], "&Pokracovat");
  EXPECT_EQ(paused["world"]["Timer"]["Enabled"], false);
  auto resumed = game.Run({"pad START", "dump"});
  EXPECT_EQ(resumed["window"]["Pause1"], "&Pause");
  EXPECT_EQ(resumed["world"]["Timer"]["Enabled"], true);
}

struct BackCase {
  const char* name;
  std::vector<std::string> presses;
  bool newGame;
};

class Back : public testing::TestWithParam<BackCase> {};

// Back starts a new game only when pressed twice within two seconds.
TEST_P(Back, StartsANewGameOnlyOnASecondPressWithinTwoSeconds) {
  const BackCase& c = GetParam();
  Game game({kOneDot, kOneDot});
  game.Run({"wait 5000"});
  game.Ticks(5);  // the only dot: the next level and one point
  ASSERT_EQ(Core().World.Level, 2);
  auto state = game.Run(c.presses);
  state = game.Dump();
  EXPECT_EQ(state["world"]["Level"], c.newGame ? 1 : 2);
  EXPECT_EQ(state["hero"]["Score"], c.newGame ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, Back,
    testing::Values(BackCase{"once", {"pad BACK", "wait 5000"}, false},
                    BackCase{"twice_at_once", {"pad BACK", "pad BACK"}, true},
                    BackCase{"twice_in_two_seconds", {"pad BACK", "wait 2000", "pad BACK"}, true},
                    BackCase{"twice_too_slow", {"pad BACK", "wait 2001", "pad BACK"}, false},
                    BackCase{"slow_then_quick",
                             {"pad BACK", "wait 3000", "pad BACK", "wait 500", "pad BACK"},
                             true}),
    [](const testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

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
