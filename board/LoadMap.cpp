/*
 * Turns a map file into the state of the board, one byte per cell, row after row with nothing
 * between the rows. Each byte sets its cell's picture and flags, and 'R' and 'P' also place a
 * robot or the hero. Bad input raises EConvertError naming the row and column. LoadMap leaves
 * resetting the creatures and starting the timer to its callers.
 */
#include <algorithm>
#include <string>

#include "app/Hltavec.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "creatures/Roboti.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"

using namespace platform;

namespace {

constexpr int kMapCells = kRows * kCols;
constexpr unsigned char kEndOfFile = 26;

void PlaceOnCell(TPotvora& creature, int row, int col) {
  creature.SetTop(CellTop(row));
  creature.SetLeft(CellLeft(col));
  creature.Row = row;
  creature.Col = col;
  creature.StartRow = row;
  creature.StartCol = col;
}

// Only visible ASCII is quoted; a space, for example, is reported by its code, 32.
std::string Describe(unsigned char c) {
  if (c == kEndOfFile) return "konec souboru";
  if (c >= 0x21 && c < 0x7F) return std::string("znak '") + char(c) + "'";
  return "znak s kódem " + std::to_string(c);
}

}  // namespace

void TWorld::LoadMap() {
  // Only the cells are read; whatever follows them is ignored.
  const std::vector<std::uint8_t> bytes = ReadWholeFile(MapFile, kMapCells);
  // The byte 26 ends a text file just like its physical end, and keeps ending it.
  const std::size_t end = std::find(bytes.begin(), bytes.end(), kEndOfFile) - bytes.begin();
  // Positions past the end read as the end byte, so a file that is too short fails in the default
  // case below, at its first missing cell.
  auto at = [&](int k) { return std::size_t(k) < end ? bytes[std::size_t(k)] : kEndOfFile; };
  auto fail = [&](int row, int col, const std::string& what) {
    throw EConvertError("Chybná mapa " + MapFile + ": " + what + " na řádku " +
                        std::to_string(row) + ", ve sloupci " + std::to_string(col));
  };

  DotsLeft = 0;
  int robots = 0;
  bool heroPlaced = false;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const unsigned char c = at((row - 1) * kCols + (col - 1));
      TPole& cell = *Cells[row][col];
      switch (c) {
        case 'D':
        case 'R':
          // Checked before the count goes up, so robots indexes Robots from 1 to 4 only.
          if (c == 'R' && robots == 4) fail(row, col, "pátý robot ('R')");
          cell.SetPicture(&Tiles[kDotTile]);
          cell.Tile = kDotTile;
          cell.Empty = false;
          cell.Passable = true;
          // A robot's start cell carries a dot as well, so both 'D' and 'R' count.
          ++DotsLeft;
          if (c == 'R') PlaceOnCell(*Roboti->Robots[++robots], row, col);
          break;
        case 'P':
        case 'V':
          cell.SetPicture(&Tiles[kFloorTile]);
          cell.Tile = kFloorTile;
          cell.Empty = true;
          cell.Passable = true;
          if (c == 'P') {
            // With several 'P' cells the last one read wins, as each overwrites the start
            // position.
            PlaceOnCell(*Hero, row, col);
            heroPlaced = true;
          }
          break;
        default:
          if (c < '0' || c > '9') fail(row, col, Describe(c) + " není platné políčko");
          // The digit is itself the index of the tile: '7' gives Tiles[7].
          cell.Tile = c - '0';
          cell.SetPicture(&Tiles[cell.Tile]);
          cell.Passable = false;
      }
    }
  }
  // Without a start cell the hero would stand wherever the last map left it.
  if (!heroPlaced) fail(kRows, kCols, "chybí start hrdiny ('P')");
}
