// The board's cells as the runner draws them.
#include <gtest/gtest.h>

#include "tests/support/Maps.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

TEST(BoardPicture, AnInvisibleWallIsDrawnWithTheFloorPicture) {
  std::vector<std::string> map = kQuiet;
  map[1] = "1PDDDV0RR9RR11111111111P";
  // Row 2 now holds four robots and a map with a fifth is refused, so this row becomes solid wall.
  map[14] = std::string(24, '1');
  Game game({map});
  ASSERT_FALSE(Core().World.Cells[2][7].Passable);
  const TImage shot = game.Session().Shot();
  // Column 7 holds the invisible wall '0' and column 6 the floor 'V'; both must give the same
  // pixels.
  EXPECT_EQ(Crop(shot, {CellLeft(7), CellTop(2), 25, 25}),
            Crop(shot, {CellLeft(6), CellTop(2), 25, 25}));
}

TEST(BoardPicture, MissingWallPictureFallsBackToFloorAndStillBlocks) {
  // With false the game waits for Start, so the picture is gone before the game loads it.
  Game game({kBox}, false);
  game.Folder().Remove("images/Wall_1.bmp");
  game.Start();
  EXPECT_EQ(game.Session().Pictures().Tiles[1], game.Session().Pictures().Tiles[0]);
  EXPECT_FALSE(Core().World.IsPassable(1, 1));
}

}  // namespace
