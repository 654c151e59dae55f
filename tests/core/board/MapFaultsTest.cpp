// A map that fails leaves the board whole and the game playable.
#include <gtest/gtest.h>

#include "tests/support/BoardState.h"
#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"

namespace {

using test::BoardState;
using test::CreaturesOutOfWalls;
using test::DotsOnBoard;

// kQuiet with a bad character far down: a reader that applied cells as it
// went would have drawn most of it by then.
std::vector<std::string> Damaged() {
  std::vector<std::string> map = test::kQuiet;
  map[12][7] = 'x';
  return map;
}

struct Game : test::CoreGame {
  using CoreGame::CoreGame;
  // What the player was told since the last look.
  std::vector<std::string> Told() { return std::exchange(events.said, {}); }
  void ExpectBoardTrue() { EXPECT_EQ(game.World.DotsLeft, DotsOnBoard(game.World)); }
  // Plays on for a while: no creature ever enters a wall, and the dots stay counted.
  void PlayOn(int ticks) {
    for (int n = 0; n < ticks; ++n) {
      Ticks(1);
      ASSERT_TRUE(CreaturesOutOfWalls(game)) << "tick " << n;
      ASSERT_EQ(game.World.DotsLeft, DotsOnBoard(game.World)) << "tick " << n;
    }
  }
  void Open(const std::string& file) {
    events.mapFiles.push_back((folder / file).generic_string());
    Do(TCommand::OpenMap);
  }
};

TEST(MapFaults, NewGameOnADamagedFirstMapKeepsTheBoardAndPlaysOn) {
  Game game({test::kQuiet});
  game.Wait(kReadyInterval);
  game.Ticks(9);
  ASSERT_EQ(game.game.World.DotsLeft, 5);
  game.WriteMap(1, Damaged());
  const std::string before = BoardState(game.game, false);
  game.Do(TCommand::NewGame);
  EXPECT_EQ(game.Told(), std::vector<std::string>{"message Mapa nenalezena!!!"});
  EXPECT_EQ(BoardState(game.game, false), before);
  EXPECT_EQ(game.game.World.DotsLeft, 5);
  game.ExpectBoardTrue();
  // New put the hero back on its start; the clock runs on as it was.
  EXPECT_EQ(game.game.Hero.Col, 2);
  EXPECT_FALSE(game.game.Paused);
  EXPECT_TRUE(game.game.World.Timer.Enabled());
  EXPECT_EQ(game.game.World.Level, 1);
  game.PlayOn(40);
  EXPECT_EQ(game.game.World.DotsLeft, 4);
}

// Level 2 cleared, no level 3, and level 1 damaged: both messages, then the
// hero finishes its step on the cleared board and stops at the wall.
TEST(MapFaults, WrapToADamagedFirstMapLeavesTheClearedBoardPlayable) {
  Game game({test::kOneDot, test::kOneDot});
  game.Wait(kReadyInterval);
  game.Ticks(5);
  ASSERT_EQ(game.game.World.Level, 2);
  game.WriteMap(1, Damaged());
  game.Wait(kReadyInterval);
  game.Ticks(4);
  game.Told();
  game.Ticks(1);
  EXPECT_EQ(game.Told(),
            (std::vector<std::string>{
                "message Další kola nebyla nalezena... hra proto bude pokračovat prvním kolem...",
                "message Mapa nenalezena!!!"}));
  EXPECT_EQ(game.game.World.DotsLeft, 0);
  game.ExpectBoardTrue();
  EXPECT_FALSE(game.game.Paused);
  game.PlayOn(12);
  EXPECT_EQ(game.game.Hero.Col, 3);
  EXPECT_EQ(game.game.Hero.StepX, 0);
}

TEST(MapFaults, OpenWhilePlayingRefusesADamagedMapWhileTheGameWaits) {
  Game game({test::kQuiet});
  game.WriteFile("bad.map", test::MapText(Damaged()));
  game.Wait(kReadyInterval);
  game.Ticks(5);
  const std::string before = BoardState(game.game);
  game.events.windows.clear();
  game.Open("bad.map");
  EXPECT_EQ(game.events.windows, (std::vector<std::string>{"OpenDlg, paused, clock stopped",
                                                           "Message, paused, clock stopped"}));
  ASSERT_EQ(game.events.said.size(), 1u);
  EXPECT_EQ(game.events.said[0].rfind("error ", 0), 0u) << game.events.said[0];
  EXPECT_EQ(BoardState(game.game), before);
  EXPECT_FALSE(game.game.Paused);
  EXPECT_TRUE(game.game.World.Timer.Enabled());
  EXPECT_EQ(game.game.World.Level, 1);
  EXPECT_TRUE(game.game.World.Ranked);
  EXPECT_EQ(game.game.Hero.Score, 1);
  game.PlayOn(20);
}

// Where an opened map lies decides whether a saved game can find it again:
// the record keeps 200 characters of its path, in Windows-1250.
struct LostMapCase {
  const char* name;
  std::string folder;
};

class LostOpenedMap : public testing::TestWithParam<LostMapCase> {};

TEST_P(LostOpenedMap, ClearingItStartsLevelOneAfterSayingWhy) {
  Game game({test::kQuiet});
  const std::string file = GetParam().folder + "/mine.map";
  game.WriteFile(file, test::MapText(test::kOneDot));
  game.Open(file);
  game.Wait(kReadyInterval);
  game.Do(TCommand::Save, 1);
  game.Do(TCommand::Load, 1);
  game.Key(vk::Right);
  ASSERT_EQ(game.game.World.Level, -1);
  game.Ticks(4);
  ASSERT_TRUE(CreaturesOutOfWalls(game.game));
  game.events.windows.clear();
  game.Told();
  game.Ticks(1);
  EXPECT_EQ(game.events.windows, std::vector<std::string>{"Message, paused, clock stopped"});
  const std::vector<std::string> told = game.Told();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind("error ", 0), 0u) << told[0];
  // Level 1 as after the last level: the score kept, still unranked.
  EXPECT_EQ(game.game.World.Level, 1);
  EXPECT_EQ(game.game.World.DotsLeft, 7);
  EXPECT_FALSE(game.game.World.Ranked);
  EXPECT_EQ(game.game.Hero.Score, 1);
  EXPECT_FALSE(game.game.Paused);
  EXPECT_EQ(game.game.World.Timer.Interval(), 5000);
  EXPECT_TRUE(game.game.World.Timer.Enabled());
  game.ExpectBoardTrue();
  game.Wait(kReadyInterval);
  game.PlayOn(20);
  EXPECT_EQ(game.game.Hero.Score, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LostOpenedMap,
    testing::Values(LostMapCase{"deep", std::string(100, 'a') + "/" + std::string(100, 'b')},
                    LostMapCase{"not_in_windows_1250", "\xE2\x82\xAC\xE6\x97\xA5"}),
    [](const testing::TestParamInfo<LostMapCase>& info) { return std::string(info.param.name); });

// Neither the opened map nor level 1 can be read: the hero stays on the
// cleared board and out of its walls.
TEST(MapFaults, LostOpenedMapWithoutLevelOneLeavesTheClearedBoardPlayable) {
  Game game({test::kQuiet});
  game.WriteFile("mine.map", test::MapText(test::kOneDot));
  game.Open("mine.map");
  game.Wait(kReadyInterval);
  std::filesystem::remove(game.folder / "mine.map");
  std::filesystem::remove(game.folder / "maps/level_1.map");
  game.Ticks(4);
  game.Told();
  game.Ticks(1);
  const std::vector<std::string> told = game.Told();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].rfind("error ", 0), 0u) << told[0];
  EXPECT_NE(told[0].find("mine.map"), std::string::npos) << told[0];
  EXPECT_EQ(told[1], "message Mapa nenalezena!!!");
  EXPECT_EQ(game.game.World.DotsLeft, 0);
  EXPECT_FALSE(game.game.Paused);
  game.PlayOn(12);
  EXPECT_EQ(game.game.Hero.Col, 3);
}

}  // namespace
