#include <gtest/gtest.h>

#include "core/Errors.h"
#include "tests/support/BoardState.h"
#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"

namespace {

using test::BoardState;
using test::CoreGame;
using test::DotsOnBoard;
using test::MapText;

enum class Outcome { Valid, ConvertError };

struct MapCase {
  const char* name;
  std::string text;
  Outcome outcome;
  int dotsLeft;      // after a read that succeeds
  const char* said;  // the end of the refusal, the game's words
};

// A game started on map, about to read another.
struct Reading : CoreGame {
  explicit Reading(const std::vector<std::string>& map) {
    WriteMap(1, map);
    Start();
  }
  void Load(const std::string& file) {
    game.World.MapFile = file;
    game.World.LoadMap(game.Hero, game.Roboti);
  }
  std::string InFolder(const std::string& name) const { return (folder / name).generic_string(); }
};

std::string Valid() { return MapText(test::kQuiet); }
std::string WithLineBreaks() {
  std::string text;
  for (const std::string& row : test::kQuiet) text += row + "\r\n";
  return text;
}
std::string Replace(std::string text, std::size_t at, char c) {
  text[at] = c;
  return text;
}

class LoadMapTest : public testing::TestWithParam<MapCase> {};

// A map the game refuses changes nothing: not the cells read before the fault,
// not DotsLeft, not a creature's start.
TEST_P(LoadMapTest, ReadsOrRefusesChangingNothing) {
  const MapCase& c = GetParam();
  Reading game(test::kBox);
  game.WriteFile("other.map", c.text);
  const std::string before = BoardState(game.game);
  switch (c.outcome) {
    case Outcome::Valid:
      EXPECT_NO_THROW(game.Load(game.InFolder("other.map")));
      EXPECT_EQ(game.game.World.DotsLeft, c.dotsLeft);
      break;
    case Outcome::ConvertError:
      try {
        game.Load(game.InFolder("other.map"));
        ADD_FAILURE() << "read";
      } catch (const EConvertError& error) {
        const std::string said = error.what();
        EXPECT_EQ(said.rfind("Chybná mapa " + game.game.World.MapFile + ": ", 0), 0u) << said;
        EXPECT_TRUE(said.ends_with(c.said)) << said;
      }
      EXPECT_EQ(BoardState(game.game), before);
      break;
  }
  EXPECT_EQ(game.game.World.DotsLeft, DotsOnBoard(game.game.World));
}

// kQuiet has 3 dots and 4 robot cells, each with a dot.
INSTANTIATE_TEST_SUITE_P(
    Maps, LoadMapTest,
    testing::Values(MapCase{"exact", Valid(), Outcome::Valid, 7, ""},
                    MapCase{"trailing_text", Valid() + "\r\nhello, anything", Outcome::Valid, 7,
                            ""},
                    MapCase{"line_breaks", WithLineBreaks(), Outcome::ConvertError, 0,
                            "znak s kódem 13 není platné políčko na řádku 2, ve sloupci 1"},
                    MapCase{"short", Valid().substr(0, 300), Outcome::ConvertError, 0,
                            "konec souboru není platné políčko na řádku 13, ve sloupci 13"},
                    MapCase{"lower_case", Replace(Valid(), 26, 'd'), Outcome::ConvertError, 0,
                            "znak 'd' není platné políčko na řádku 2, ve sloupci 3"},
                    MapCase{"blank", Replace(Valid(), 26, ' '), Outcome::ConvertError, 0,
                            "znak s kódem 32 není platné políčko na řádku 2, ve sloupci 3"},
                    MapCase{"end_of_file_byte", Replace(Valid(), 100, 26), Outcome::ConvertError, 0,
                            "konec souboru není platné políčko na řádku 5, ve sloupci 5"},
                    MapCase{"fifth_robot", Replace(Valid(), 360 + 9, 'R'), Outcome::ConvertError, 0,
                            "pátý robot ('R') na řádku 16, ve sloupci 10"},
                    MapCase{"no_hero", Replace(Valid(), 25, 'V'), Outcome::ConvertError, 0,
                            "chybí start hrdiny ('P') na řádku 16, ve sloupci 24"},
                    MapCase{"empty", "", Outcome::ConvertError, 0,
                            "konec souboru není platné políčko na řádku 1, ve sloupci 1"}),
    [](const testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

TEST(LoadMap, MissingFileChangesNothing) {
  Reading game(test::kBox);
  const std::string before = BoardState(game.game);
  EXPECT_THROW(game.Load("/no/such/map.map"), EInOutError);
  EXPECT_EQ(BoardState(game.game), before);
}

TEST(LoadMap, CellKindsAndStartCells) {
  std::vector<std::string> map = test::kQuiet;
  map[1] = "1PDDDV0RR9RR11111111111P";  // two 'P': the last wins; '0' an invisible wall
  map[14] = std::string(24, '1');
  Reading game(map);
  const TGame& core = game.game;
  EXPECT_EQ(core.Hero.StartRow, 2);
  EXPECT_EQ(core.Hero.StartCol, 24);
  EXPECT_TRUE(core.World.Cells[2][2].Empty);  // the earlier 'P' is plain floor
  const TPole& invisible = core.World.Cells[2][7];
  EXPECT_FALSE(invisible.Passable);
  EXPECT_EQ(invisible.Tile, 0);
  EXPECT_TRUE(invisible.HasPicture);
  EXPECT_EQ(core.World.Cells[2][10].Tile, 9);
  // The first four 'R' in reading order are robots 1 to 4, and hold dots.
  EXPECT_EQ(core.Roboti.Robots[1].StartCol, 8);
  EXPECT_EQ(core.Roboti.Robots[3].StartCol, 11);
  EXPECT_EQ(core.Roboti.Robots[4].StartCol, 12);
  EXPECT_EQ(core.World.DotsLeft, 3 + 4);
}

TEST(LoadMap, FewerRobotsKeepTheirEarlierStartCells) {
  Reading game(test::kQuiet);
  std::vector<std::string> two = test::kQuiet;
  two[14] = "1R1R111111111111111111D1";
  game.WriteFile("two.map", MapText(two));
  game.Load(game.InFolder("two.map"));
  EXPECT_EQ(game.game.Roboti.Robots[2].StartCol, 4);
  EXPECT_EQ(game.game.Roboti.Robots[3].StartCol, 6);  // from level 1
  EXPECT_EQ(game.game.Roboti.Robots[4].StartCol, 8);
}

// Robots no map has placed yet stand in the top-left cell, as the editor's
// warning tells the map's maker.
TEST(LoadMap, RobotsNoMapPlacedStandInTheTopLeftCell) {
  std::vector<std::string> none = test::kQuiet;
  for (std::string& row : none)
    for (char& c : row)
      if (c == 'R') c = 'D';
  Reading game(none);
  for (int n = 1; n <= 4; ++n) {
    const TRobot& robot = game.game.Roboti.Robots[n];
    EXPECT_EQ(std::make_pair(robot.Row, robot.Col), std::make_pair(1, 1)) << n;
    EXPECT_EQ(std::make_pair(robot.Left, robot.Top), std::make_pair(CellLeft(1), CellTop(1))) << n;
  }
}

TEST(Board, IsPassableTakesTheRowFirstAndRefusesOutside) {
  Reading game(test::kBox);
  TWorld& world = game.game.World;
  EXPECT_TRUE(world.IsPassable(2, 2));
  EXPECT_FALSE(world.IsPassable(1, 1));
  for (auto [row, col] : {std::pair{0, 5}, {17, 5}, {5, 0}, {5, 25}, {-3, 5}, {24, 16}})
    EXPECT_FALSE(world.IsPassable(row, col)) << row << "," << col;
  world.Cells[16][24].Passable = true;
  EXPECT_TRUE(world.IsPassable(16, 24));
}

TEST(Board, Sign) {
  EXPECT_EQ(Sign(-6), -1);
  EXPECT_EQ(Sign(0), 0);
  EXPECT_EQ(Sign(6), 1);
  EXPECT_EQ(Sign(INT32_MIN), -1);
}

}  // namespace
