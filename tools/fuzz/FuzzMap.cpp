// The map reader, fed anything: a map is read or refused with EConvertError or
// EInOutError, and the game plays on either way, as it does after an open fails.
// The bytes after the 384 cells are never read as map; they steer the hero.
#include <cstddef>
#include <cstdint>

#include "app/Hltavec.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "creatures/Roboti.h"
#include "platform/Exceptions.h"
#include "tools/fuzz/FuzzGame.h"

using namespace fuzz;

namespace {

// What every read leaves true, whole or not: each cell's state matches its tile.
void CheckBoard() {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const TPole& cell = *World->Cells[row][col];
      Check(cell.Tile >= 0 && cell.Tile < kTileCount, "a tile outside the picture table");
      Check(cell.Picture() == &World->Tiles[cell.Tile], "a cell shows another tile's picture");
      if (cell.Tile == kDotTile) Check(cell.Passable && !cell.Empty, "a dot that cannot be eaten");
      if (cell.Tile != kDotTile && cell.Tile != kFloorTile)
        Check(!cell.Passable, "a wall that lets through");
    }
  for (int n = 1; n <= 4; ++n) {
    const TRobot& robot = *Roboti->Robots[n];
    Check(robot.StartRow >= 1 && robot.StartRow <= kRows && robot.StartCol >= 1 &&
              robot.StartCol <= kCols,
          "a robot starts off the board");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NewGame();
  WriteFile("fuzzed.map", data, size);
  // As the open command does once the dialog has its file.
  World->Ranked = false;
  World->MapFile = (Folder() / "fuzzed.map").generic_string();
  World->Level = -1;
  bool read = true;
  try {
    World->LoadMap();
  } catch (const platform::EConvertError&) {
    read = false;
  }
  CheckBoard();
  if (read) {
    int dots = 0;
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col)
        dots += World->Cells[row][col]->Tile == kDotTile && !World->Cells[row][col]->Empty;
    Check(dots == World->DotsLeft, "DotsLeft differs from the dots on a map just read");
    Check(World->IsPassable(Hero->Row, Hero->Col), "the hero starts inside a wall");
  }
  if (size > 384) Play(data + 384, size - 384);
  return 0;
}
