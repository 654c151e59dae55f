// The map reader, fed anything: a map is read or refused with EConvertError or
// EInOutError, and the game plays on either way, as it does after an open fails.
// The bytes after the 384 cells are never read as map; they steer the hero.
#include <cstddef>
#include <cstdint>

#include "core/Errors.h"
#include "tools/fuzz/FuzzGame.h"

using namespace fuzz;

namespace {

// What every read leaves true, whole or not: each cell's state matches its tile.
void CheckBoard() {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const TPole& cell = Core().World.Cells[row][col];
      Check(cell.Tile >= 0 && cell.Tile < kTileCount, "a tile outside the picture table");
      Check(cell.HasPicture, "a cell that shows no tile");
      if (cell.Tile == kDotTile) Check(cell.Passable && !cell.Empty, "a dot that cannot be eaten");
      if (cell.Tile != kDotTile && cell.Tile != kFloorTile)
        Check(!cell.Passable, "a wall that lets through");
    }
  for (int n = 1; n <= 4; ++n) {
    const TRobot& robot = Core().Roboti.Robots[n];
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
  Core().World.Ranked = false;
  Core().World.MapFile = (Folder() / "fuzzed.map").generic_string();
  Core().World.Level = -1;
  bool read = true;
  try {
    Core().World.LoadMap(Core().Hero, Core().Roboti);
  } catch (const EConvertError&) {
    read = false;
  }
  CheckBoard();
  if (read) {
    int dots = 0;
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col)
        dots +=
            Core().World.Cells[row][col].Tile == kDotTile && !Core().World.Cells[row][col].Empty;
    Check(dots == Core().World.DotsLeft, "DotsLeft differs from the dots on a map just read");
    Check(Core().World.IsPassable(Core().Hero.Row, Core().Hero.Col),
          "the hero starts inside a wall");
  }
  if (size > 384) Play(data + 384, size - 384);
  return 0;
}
