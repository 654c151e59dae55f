/*
 * Tells whether a creature may enter a cell, with everything outside the board closed, and names
 * the clock's handlers.
 */
#include "core/board/World.h"

bool TWorld::IsPassable(int row, int col) const {
  if (col < 1 || col > kCols || row < 1 || row > kRows) return false;
  return Cells[row][col].Passable;
}

const char* HandlerName(TTimerHandler handler) {
  switch (handler) {
    case TTimerHandler::Tick:
      return "Tick";
    case TTimerHandler::EndReady:
      return "EndReady";
    default:
      return "";
  }
}
