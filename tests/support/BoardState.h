#pragma once

#include <string>

#include "core/game/Game.h"

namespace test {

// The board and where the creatures stand and start, as one text to compare
// before and after; the hero left out when a new game has put it back.
inline std::string BoardState(const TGame& game, bool withHero = true) {
  std::string state = "DotsLeft " + std::to_string(game.World.DotsLeft) + "\n";
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const TPole& cell = game.World.Cells[row][col];
      state +=
          std::to_string(cell.Tile) + (cell.Passable ? "p" : "") + (cell.Empty ? "e" : "") + " ";
    }
    state += "\n";
  }
  auto where = [&](const char* name, const TPotvora& creature) {
    state += std::string(name) + " " + std::to_string(creature.Row) + "," +
             std::to_string(creature.Col) + " from " + std::to_string(creature.StartRow) + "," +
             std::to_string(creature.StartCol) + " at " + std::to_string(creature.Left) + "," +
             std::to_string(creature.Top) + "\n";
  };
  if (withHero) where("hero", game.Hero);
  for (int n = 1; n <= 4; ++n) where("robot", game.Roboti.Robots[n]);
  return state;
}

// The dots the board shows: what DotsLeft must count.
inline int DotsOnBoard(const TWorld& world) {
  int dots = 0;
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      dots += world.Cells[row][col].Tile == kDotTile && !world.Cells[row][col].Empty;
  return dots;
}

// No creature stands, nor is on its way, inside a wall. A robot the map did
// not place stays on its first cell in the border, where it never moves.
inline bool CreaturesOutOfWalls(const TGame& game) {
  auto inside = [&](const TPotvora& creature) {
    // A creature between two cells overlaps both; the cells it touches must be floor.
    const int left = creature.Left, top = creature.Top - kStripHeight;
    for (int y : {top, top + kCellSize - 1})
      for (int x : {left, left + kCellSize - 1})
        if (!game.World.IsPassable(y / kCellSize + 1, x / kCellSize + 1)) return true;
    return false;
  };
  if (inside(game.Hero)) return false;
  for (int n = 1; n <= 4; ++n) {
    const TRobot& robot = game.Roboti.Robots[n];
    if (game.World.IsPassable(robot.StartRow, robot.StartCol) && inside(robot)) return false;
  }
  return true;
}

}  // namespace test
