/*
 * Builds the board the game is played on and answers questions about it. The constructor sets up a
 * stopped timer, loads the tile pictures and creates the grid of cells, which is indexed from 1 in
 * both directions. Until a map is loaded, the cells hold no level.
 */
#include "board/World.h"

#include "app/Hltavec.h"
#include "app/Wokno.h"
#include "creatures/Hltavec.h"
#include "creatures/Roboti.h"
#include "platform/Application.h"

using namespace platform;

TWorld::TWorld(TComponent* owner) : owner_(owner) {
  // The clock is created stopped, in play mode.
  Timer = new TTimer(owner);
  Timer->SetEnabled(false);
  Timer->SetInterval(kPlayInterval);
  Timer->SetOnTimer(TickHandler());
  BuildBoard();
  Level = 0;
  Ranked = true;
  RecordReached = false;
}

TWorld::~TWorld() {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      delete Cells[row][col];
      Cells[row][col] = nullptr;
    }
}

void TWorld::BuildBoard() {
  const auto images = Application->ExeDir() / "images";
  for (int k = 1; k <= 9; ++k) {
    try {
      Tiles[k].LoadFromFile(images / ("Wall_" + std::to_string(k) + ".bmp"));
    } catch (const std::exception&) {
      // A missing wall style looks like floor but still blocks.
      Tiles[k].LoadFromFile(images / "Void.bmp");
    }
  }
  // Unlike the wall styles, these two have no substitute: an exception from loading them leaves
  // the constructor.
  Tiles[kFloorTile].LoadFromFile(images / "Void.bmp");
  Tiles[kDotTile].LoadFromFile(images / "Dot.bmp");

  auto* form = dynamic_cast<TForm*>(owner_);
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      auto* cell = new TPole(owner_);
      cell->SetParent(form);
      cell->SetBounds(CellLeft(col), CellTop(row), kCellSize, kCellSize);
      cell->SetVisible(true);
      cell->Passable = true;
      cell->OnClick = {"Pause1Click", [](TObject* sender) { Wokno->Pause1Click(sender); }};
      Cells[row][col] = cell;
    }
}

// Cells come first because the creatures are drawn over them, the hero last of all.
void TWorld::RepaintAll() {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) Cells[row][col]->Paint();
  Roboti->RepaintAll();
  Hero->Paint();
}

bool TWorld::IsPassable(int row, int col) const {
  // Must come before the lookup, since Cells has no valid entry off the board; callers may
  // therefore ask about a neighbour beyond the edge and get false.
  if (col < 1 || col > kCols || row < 1 || row > kRows) return false;
  return Cells[row][col]->Passable;
}
