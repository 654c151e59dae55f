// A map that fails leaves the board whole and the game playable.
#include <gtest/gtest.h>

#include "tests/support/BoardState.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

// kQuiet with a bad character far down: a reader that applied cells as it
// went would have drawn most of it by then.
std::vector<std::string> Damaged() {
  std::vector<std::string> map = kQuiet;
  map[12][7] = 'x';
  return map;
}

// What the player was told since the last look, event and text.
std::vector<std::string> Told(Game& game) {
  std::vector<std::string> told;
  for (const auto& entry : game.Session().TakeLog())
    if (entry["event"] == "message" || entry["event"] == "error")
      told.push_back(entry["event"].get<std::string>() + ": " + entry["text"].get<std::string>());
  return told;
}

void ExpectBoardTrue() { EXPECT_EQ(Core().World.DotsLeft, DotsOnBoard(Core().World)); }

// Plays on for a while: no creature ever enters a wall, and the dots stay counted.
void PlayOn(Game& game, int ticks) {
  for (int n = 0; n < ticks; ++n) {
    game.Ticks(1);
    ASSERT_TRUE(CreaturesOutOfWalls(Core())) << "tick " << n;
    ASSERT_EQ(Core().World.DotsLeft, DotsOnBoard(Core().World)) << "tick " << n;
  }
}

TEST(MapFaults, NewGameOnADamagedFirstMapKeepsTheBoardAndPlaysOn) {
  Game game({kQuiet});
  game.Run({"wait 5000"});
  game.Ticks(9);
  ASSERT_EQ(Core().World.DotsLeft, 5);
  game.Folder().WriteMap(1, Damaged());
  const std::string before = BoardState(Core(), false);
  auto state = game.Run({"key F2", "dump", "ok", "dump"});
  EXPECT_EQ(game.Session().Dumps()[0]["log"].back()["text"], "Mapa nenalezena!!!");
  EXPECT_EQ(BoardState(Core(), false), before);
  EXPECT_EQ(Core().World.DotsLeft, 5);
  ExpectBoardTrue();
  // New put the hero back on its start; the clock runs on as it was.
  EXPECT_EQ(Core().Hero.Col, 2);
  EXPECT_EQ(state["window"]["Pause1"], "&Pause");
  EXPECT_EQ(state["world"]["Timer"]["Enabled"], true);
  EXPECT_EQ(state["world"]["Level"], 1);
  PlayOn(game, 40);
  EXPECT_EQ(Core().World.DotsLeft, 4);
}

// Level 2 cleared, no level 3, and level 1 damaged: both messages, then the
// hero finishes its step on the cleared board and stops at the wall.
TEST(MapFaults, WrapToADamagedFirstMapLeavesTheClearedBoardPlayable) {
  Game game({kOneDot, kOneDot});
  game.Run({"wait 5000"});
  game.Ticks(5);
  ASSERT_EQ(Core().World.Level, 2);
  game.Folder().WriteMap(1, Damaged());
  game.Run({"wait 5000"});
  game.Ticks(4);
  Told(game);
  game.Run({"wait 60", "ok", "ok"});
  EXPECT_EQ(Told(game),
            (std::vector<std::string>{
                "message: Další kola nebyla nalezena... hra proto bude pokračovat prvním kolem...",
                "message: Mapa nenalezena!!!"}));
  EXPECT_EQ(Core().World.DotsLeft, 0);
  ExpectBoardTrue();
  EXPECT_EQ(PauseCaption(), "&Pause");
  PlayOn(game, 12);
  EXPECT_EQ(Core().Hero.Col, 3);
  EXPECT_EQ(Core().Hero.StepX, 0);
}

TEST(MapFaults, OpenWhilePlayingRefusesADamagedMapWhileTheGameWaits) {
  Game game({kQuiet});
  game.Folder().WriteFile("bad.map", MapText(Damaged()));
  game.Run({"wait 5000"});
  game.Ticks(5);
  const std::string before = BoardState(Core());
  auto state = game.Run({"key F4", "open bad.map", "dump", "ok", "dump"});
  const auto& inReport = game.Session().Dumps()[0];
  EXPECT_EQ(inReport["log"].back()["event"], "error");
  EXPECT_EQ(inReport["window"]["Pause1"], "&Pokracovat");
  EXPECT_EQ(inReport["world"]["Timer"]["Enabled"], false);
  EXPECT_EQ(BoardState(Core()), before);
  EXPECT_EQ(state["window"]["Pause1"], "&Pause");
  EXPECT_EQ(state["world"]["Timer"]["Enabled"], true);
  EXPECT_EQ(state["world"]["Level"], 1);
  EXPECT_EQ(state["world"]["Ranked"], true);
  EXPECT_EQ(state["hero"]["Score"], 1);
  PlayOn(game, 20);
}

// Where an opened map lies decides whether a saved game can find it again:
// the record keeps 200 characters of its path, in Windows-1250.
struct LostMapCase {
  const char* name;
  std::string folder;
};

class LostOpenedMap : public testing::TestWithParam<LostMapCase> {};

TEST_P(LostOpenedMap, ClearingItStartsLevelOneAfterSayingWhy) {
  Game game({kQuiet});
  const std::string file = GetParam().folder + "/mine.map";
  game.Folder().WriteFile(file, MapText(kOneDot));
  game.Run({"key F4", "open " + (game.Folder().Path() / file).string(), "wait 5000", "menu Hra11",
            "menu Hra12", "key RIGHT"});
  ASSERT_EQ(Core().World.Level, -1);
  game.Ticks(4);
  ASSERT_TRUE(CreaturesOutOfWalls(Core()));
  auto state = game.Run({"wait 60", "dump", "ok", "dump"});
  const auto& inReport = game.Session().Dumps().end()[-2];
  EXPECT_EQ(inReport["log"].back()["event"], "error");
  EXPECT_EQ(inReport["window"]["Pause1"], "&Pokracovat");
  EXPECT_EQ(inReport["world"]["Timer"]["Enabled"], false);
  // Level 1 as after the last level: the score kept, still unranked.
  EXPECT_EQ(state["world"]["Level"], 1);
  EXPECT_EQ(state["world"]["DotsLeft"], 7);
  EXPECT_EQ(state["world"]["Ranked"], false);
  EXPECT_EQ(state["hero"]["Score"], 1);
  EXPECT_EQ(state["window"]["Pause1"], "&Pause");
  EXPECT_EQ(state["world"]["Timer"]["Interval"], 5000);
  EXPECT_EQ(state["world"]["Timer"]["Enabled"], true);
  ExpectBoardTrue();
  game.Run({"wait 5000"});
  PlayOn(game, 20);
  EXPECT_EQ(Core().Hero.Score, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LostOpenedMap,
    testing::Values(LostMapCase{"deep", std::string(100, 'a') + "/" + std::string(100, 'b')},
                    LostMapCase{"not_in_windows_1250", "\xE2\x82\xAC\xE6\x97\xA5"}),
    [](const testing::TestParamInfo<LostMapCase>& info) { return std::string(info.param.name); });

// Neither the opened map nor level 1 can be read: the hero stays on the
// cleared board and out of its walls.
TEST(MapFaults, LostOpenedMapWithoutLevelOneLeavesTheClearedBoardPlayable) {
  Game game({kQuiet});
  game.Folder().WriteFile("mine.map", MapText(kOneDot));
  game.Run({"key F4", "open mine.map", "wait 5000"});
  game.Folder().Remove("mine.map");
  game.Folder().Remove("maps/level_1.map");
  game.Ticks(4);
  Told(game);
  game.Run({"wait 60", "ok", "ok"});
  const std::vector<std::string> told = Told(game);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].rfind("error: ", 0), 0u) << told[0];
  EXPECT_NE(told[0].find("mine.map"), std::string::npos) << told[0];
  EXPECT_EQ(told[1], "message: Mapa nenalezena!!!");
  EXPECT_EQ(Core().World.DotsLeft, 0);
  EXPECT_EQ(PauseCaption(), "&Pause");
  PlayOn(game, 12);
  EXPECT_EQ(Core().Hero.Col, 3);
}

}  // namespace
