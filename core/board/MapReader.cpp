// The map file: 384 cell characters, row by row, read into the board.
#include <algorithm>
#include <string>

#include "core/Errors.h"
#include "core/board/MapFile.h"
#include "core/board/World.h"
#include "core/creatures/Hltavec.h"
#include "core/creatures/Roboti.h"
#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/text/Texts.h"

namespace {

void PlaceOnCell(TPotvora& creature, int row, int col) {
  creature.Top = CellTop(row);
  creature.Left = CellLeft(col);
  creature.Row = row;
  creature.Col = col;
  creature.StartRow = row;
  creature.StartCol = col;
}

}  // namespace

TText DescribeMapByte(unsigned char c) {
  if (c == kMapEndOfFile) return texts::kMapEnds;
  if (c >= 0x21 && c < 0x7F) return TText(texts::kMapCharacter, {std::string(1, char(c))});
  return TText(texts::kMapCode, {std::to_string(c)});
}

void TWorld::LoadMap(THltavec& hero, TRoboti& robots) {
  // Only the cells are read; whatever follows them is ignored.
  const std::vector<std::uint8_t> bytes = ReadWholeFile(MapFile, kMapFileCap);
  // The byte 26 ends a text file just like its physical end, and keeps ending it.
  const std::size_t end = std::find(bytes.begin(), bytes.end(), kMapEndOfFile) - bytes.begin();
  auto at = [&](int k) { return std::size_t(k) < end ? bytes[std::size_t(k)] : kMapEndOfFile; };
  auto fail = [&](int row, int col, const TText& what) {
    throw EConvertError(
        TText(texts::kBadMap, {MapFile, what, std::to_string(row), std::to_string(col)}));
  };

  DotsLeft = 0;
  int robotCount = 0;
  bool heroPlaced = false;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const unsigned char c = at((row - 1) * kCols + (col - 1));
      TPole& cell = Cells[row][col];
      switch (c) {
        case 'D':
        case 'R':
          if (c == 'R' && robotCount == 4) fail(row, col, texts::kFifthRobot);
          cell.SetTile(kDotTile);
          cell.Empty = false;
          cell.Passable = true;
          ++DotsLeft;
          if (c == 'R') PlaceOnCell(robots.Robots[++robotCount], row, col);
          break;
        case 'P':
        case 'V':
          cell.SetTile(kFloorTile);
          cell.Empty = true;
          cell.Passable = true;
          if (c == 'P') {
            PlaceOnCell(hero, row, col);
            heroPlaced = true;
          }
          break;
        default:
          if (c < '0' || c > '9') fail(row, col, TText(texts::kNoCell, {DescribeMapByte(c)}));
          cell.SetTile(c - '0');
          cell.Passable = false;
      }
    }
  }
  // Without a start cell the hero would stand wherever the last map left it.
  if (!heroPlaced) fail(kRows, kCols, texts::kNoHeroStart);
}
