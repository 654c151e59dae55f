/*
 * Checks how map text becomes a board, and that a refused map leaves the old board untouched. The
 * parameterized test starts on one map, points World.MapFile at another and calls LoadMap
 * directly, comparing BoardState snapshots when the read throws. The remaining tests look at
 * single cells, start positions, passability and pictures. Rows, columns and robots count from 1,
 * while the map strings in the tests count from 0.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "tests/support/BoardState.h"
#include "tests/support/Maps.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

enum class Outcome { Valid, ConvertError };

struct MapCase {
  const char* name;
  std::string text;
  Outcome outcome;
  int dotsLeft;      // after a read that succeeds
  // Only the end is kept here, because the refusal begins with the path of a temporary folder,
  // which differs between runs.
  const char* said;  // the end of the refusal, the game's words
};

std::string Valid() { return MapText(kQuiet); }
// Map text has no row separators, so the first '\r', at index 24, is taken for the first cell of
// row 2.
std::string WithLineBreaks() {
  std::string text;
  for (const std::string& row : kQuiet) text += row + "\r\n";
  return text;
}
// The index runs over rows of 24 characters joined together, so row = at / 24 + 1 and column = at
// % 24 + 1. Index 26 is row 2, column 3; index 100 is row 5, column 5.
std::string Replace(std::string text, std::size_t at, char c) {
  text[at] = c;
  return text;
}

class LoadMapTest : public testing::TestWithParam<MapCase> {};

// A map the game refuses changes nothing: not the cells read before the fault,
// not DotsLeft, not a creature's start.
TEST_P(LoadMapTest, ReadsOrRefusesChangingNothing) {
  const MapCase& c = GetParam();
  Game game({kBox});
  game.Folder().WriteFile("other.map", c.text);
  Core().World.MapFile = (game.Folder().Path() / "other.map").generic_string();
  // Taken after MapFile is set, so that any difference comes from the read alone.
  const std::string before = BoardState(Core());
  switch (c.outcome) {
    case Outcome::Valid:
      EXPECT_NO_THROW(Core().World.LoadMap(Core().Hero, Core().Roboti));
      EXPECT_EQ(Core().World.DotsLeft, c.dotsLeft);
      break;
    case Outcome::ConvertError:
      try {
        Core().World.LoadMap(Core().Hero, Core().Roboti);
        // Reached only when LoadMap accepts a map that it should refuse.
        ADD_FAILURE() << "read";
      } catch (const EConvertError& error) {
        const std::string said = error.what();
        EXPECT_EQ(said.rfind("Chybná mapa " + Core().World.MapFile + ": ", 0), 0u) << said;
        EXPECT_TRUE(said.ends_with(c.said)) << said;
      }
      EXPECT_EQ(BoardState(Core()), before);
      break;
  }
  // Holds after both outcomes: the counter agrees with the dots on whichever board is now in
  // place.
  EXPECT_EQ(Core().World.DotsLeft, DotsOnBoard(Core().World));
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

// A file that cannot be opened raises EInOutError, not the EConvertError of bad contents, but
// leaves the board alone just the same.
TEST(LoadMap, MissingFileChangesNothing) {
  Game game({kBox});
  Core().World.MapFile = "/no/such/map.map";
  const std::string before = BoardState(Core());
  EXPECT_THROW(Core().World.LoadMap(Core().Hero, Core().Roboti), EInOutError);
  EXPECT_EQ(BoardState(Core()), before);
}

TEST(LoadMap, CellKindsAndStartCells) {
  std::vector<std::string> map = kQuiet;
  map[1] = "1PDDDV0RR9RR11111111111P";  // two 'P': the last wins; '0' an invisible wall
  // Walls over kQuiet's own four robots. With the four in row 2 they would make eight, and the map
  // would be refused for its fifth robot.
  map[14] = std::string(24, '1');
  Game game({map});
  EXPECT_EQ(Core().Hero.StartRow, 2);
  EXPECT_EQ(Core().Hero.StartCol, 24);
  EXPECT_TRUE(Core().World.Cells[2][2].Empty);  // the earlier 'P' is plain floor
  const TPole& invisible = Core().World.Cells[2][7];
  // Tile 0 is shared with the floor, so Passable, not the tile number, is what makes this cell a
  // wall.
  EXPECT_FALSE(invisible.Passable);
  EXPECT_EQ(invisible.Tile, 0);
  EXPECT_TRUE(invisible.HasPicture);
  EXPECT_EQ(Core().World.Cells[2][10].Tile, 9);
  // The invisible wall is drawn with the floor picture.
  const TImage shot = game.Session().Shot();
  // Column 6 is the 'V' beside the wall, an empty floor cell.
  EXPECT_EQ(Crop(shot, {CellLeft(7), CellTop(2), 25, 25}),
            Crop(shot, {CellLeft(6), CellTop(2), 25, 25}));
  // The first four 'R' in reading order are robots 1 to 4, and hold dots.
  EXPECT_EQ(Core().Roboti.Robots[1].StartCol, 8);
  EXPECT_EQ(Core().Roboti.Robots[3].StartCol, 11);
  EXPECT_EQ(Core().Roboti.Robots[4].StartCol, 12);
  // Three 'D' and four 'R'; neither 'V' nor the overridden 'P' adds a dot.
  EXPECT_EQ(Core().World.DotsLeft, 3 + 4);
}

TEST(LoadMap, FewerRobotsKeepTheirEarlierStartCells) {
  Game game({kQuiet});
  std::vector<std::string> two = kQuiet;
  // Robots in columns 2 and 4 only. Robots are filled in reading order, so numbers 3 and 4 get no
  // new start from this map.
  two[14] = "1R1R111111111111111111D1";
  game.Folder().WriteFile("two.map", MapText(two));
  Core().World.MapFile = (game.Folder().Path() / "two.map").generic_string();
  Core().World.LoadMap(Core().Hero, Core().Roboti);
  EXPECT_EQ(Core().Roboti.Robots[2].StartCol, 4);
  EXPECT_EQ(Core().Roboti.Robots[3].StartCol, 6);  // from level 1
  EXPECT_EQ(Core().Roboti.Robots[4].StartCol, 8);
}

TEST(Board, IsPassableTakesTheRowFirstAndRefusesOutside) {
  Game game({kBox});
  EXPECT_TRUE(Core().World.IsPassable(2, 2));
  EXPECT_FALSE(Core().World.IsPassable(1, 1));
  // Each pair has a coordinate outside rows 1 to 16 or columns 1 to 24. The last, 24 and 16, is
  // the bottom right corner with its arguments swapped.
  for (auto [row, col] : {std::pair{0, 5}, {17, 5}, {5, 0}, {5, 25}, {-3, 5}, {24, 16}})
    EXPECT_FALSE(Core().World.IsPassable(row, col)) << row << "," << col;
  // Opening that corner makes (16, 24) passable, which could not be if the column came first.
  Core().World.Cells[16][24].Passable = true;
  EXPECT_TRUE(Core().World.IsPassable(16, 24));
}

TEST(Board, Sign) {
  EXPECT_EQ(Sign(-6), -1);
  EXPECT_EQ(Sign(0), 0);
  EXPECT_EQ(Sign(6), 1);
  // The smallest int has no positive counterpart, so a sign worked out by negating or by abs would
  // overflow here.
  EXPECT_EQ(Sign(INT32_MIN), -1);
}

TEST(Board, MissingWallPictureFallsBackToFloorAndStillBlocks) {
  // The start is put off so that the picture is already gone when the game loads its tiles.
  Game game({kBox}, false);
  game.Folder().Remove("images/Wall_1.bmp");
  game.Start();
  EXPECT_EQ(game.Session().Pictures().Tiles[1], game.Session().Pictures().Tiles[0]);
  // Blocking comes from the map character, not from the picture that was loaded for it.
  EXPECT_FALSE(Core().World.IsPassable(1, 1));
}

}  // namespace
