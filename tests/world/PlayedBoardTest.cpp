// Which world table's board the game being played goes to, as the ghost races
// its best: the main board, an opened map's own, or none.
#include <gtest/gtest.h>

#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"
#include "world/MapBoard.h"
#include "world/WorldBest.h"

namespace {

TEST(PlayedBoardTest, IsTheMainBoardOrTheOpenedMapsOwn) {
  test::CoreGame game({test::kQuiet});
  EXPECT_EQ(PlayedBoard(game.game), "main");
  const std::string map = test::MapText(test::kJunction);
  game.WriteFile("custom.map", map);
  game.events.mapFiles.push_back((game.folder / "custom.map").generic_string());
  game.Do(TCommand::OpenMap);
  ASSERT_EQ(game.game.World.Level, -1);
  EXPECT_EQ(PlayedBoard(game.game), MapBoard(map));
  // A map gone since it was opened has no board to race.
  std::filesystem::remove(game.folder / "custom.map");
  EXPECT_EQ(PlayedBoard(game.game), "");
  game.Do(TCommand::NewGame);
  EXPECT_EQ(PlayedBoard(game.game), "main");
}

}  // namespace
