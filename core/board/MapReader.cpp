// A checked map put onto the board.
#include "core/board/MapFile.h"
#include "core/board/World.h"
#include "core/creatures/Hltavec.h"
#include "core/creatures/Roboti.h"

namespace {

// Reset puts a creature back on StartRow and StartCol, so the start is recorded together with the
// position.
void PlaceOnCell(TPotvora& creature, int row, int col) {
  creature.Top = CellTop(row);
  creature.Left = CellLeft(col);
  creature.Row = row;
  creature.Col = col;
  creature.StartRow = row;
  creature.StartCol = col;
}

}  // namespace

void TWorld::LoadMap(THltavec& hero, TRoboti& robots, const TFileStore& files) {
  PutMap(ReadMap(MapFile, files).Cells, hero, robots);
}

void TWorld::PutMap(const std::string& cells, THltavec& hero, TRoboti& robots) {
  DotsLeft = 0;
  int robotCount = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      // Row 2, column 3 reads character (2 - 1) * 24 + 2 = 26, counting from 0.
      const char c = cells[std::size_t((row - 1) * kCols + (col - 1))];
      TPole& cell = Cells[row][col];
      switch (c) {
        case 'D':
        case 'R':
          cell.SetTile(kDotTile);
          cell.Empty = false;
          cell.Passable = true;
          ++DotsLeft;
          // Robots are numbered from 1 in reading order. ReadMap has refused a fifth one, which
          // keeps the count within 4.
          if (c == 'R') PlaceOnCell(robots.Robots[++robotCount], row, col);
          break;
        case 'P':
        case 'V':
          cell.SetTile(kFloorTile);
          cell.Empty = true;
          cell.Passable = true;
          if (c == 'P') PlaceOnCell(hero, row, col);
          break;
        default:
          // A checked map brings only digits here, so '7' becomes tile 7.
          cell.SetTile(c - '0');
          cell.Passable = false;
      }
    }
  }
}
