#include "core/creatures/Hltavec.h"

#include "core/game/Game.h"

namespace {
constexpr int kStep = kCellSize / 4;
}

THltavec::THltavec(TGame& game) : game_(game) {
  Left = 0;
  Top = kStripHeight;
  // No map has placed the hero yet: this puts it just off the board.
  Reset();
  Picture = {};  // pictures come with the game's start
  Col = 1;
  Row = 1;
}

TPicture THltavec::Frame(int phase, int index) {
  if (phase < 1 || phase > 4 || index < 0 || index > 4) return {};
  if (index == 0) return {TPicture::Dead, phase, 0};
  return {TPicture::Walk, phase, index};
}

void THltavec::Reset() {
  Direction = kRight;
  StepX = 0;
  StepY = 0;
  Col = StartCol;
  Row = StartRow;
  Left = CellLeft(Col);
  Top = CellTop(Row);
  Alive = true;
  LastKey = vk::Right;
  Phase = 1;
  Frozen = false;
  Picture = Frame(1, kRight);
}

void THltavec::KeyPressed(TKey key) {
  LastKey = key;
  // Any key ends the get-ready wait, paused or not.
  TWorld& world = game_.World;
  if (world.Timer.Interval() != kPlayInterval) game_.RunTimerHandler();
}

void THltavec::Move() {
  if (Frozen) return;
  if (StepX + StepY != 0 || !Alive) Phase = Phase % 4 + 1;
  if (!Alive) {
    Die();
    return;
  }
  if (Phase != 1 && StepX + StepY != 0) {
    Top += StepY;
    Left += StepX;
  } else {
    Col += Sign(StepX);
    Row += Sign(StepY);
    if (Eat()) return;  // the next level has already placed the hero
    CellStep();
  }
  if (StepX + StepY != 0) Picture = Frame(Phase, Direction);
}

// On a cell: stop at a wall ahead, take the buffered turn, snap onto the cell.
void THltavec::CellStep() {
  if (!game_.World.IsPassable(Row + Sign(StepY), Col + Sign(StepX))) {
    Picture = Frame(Phase, Direction);
    StepX = 0;
    StepY = 0;
  }
  TryTurn();
  Top = CellTop(Row);
  Left = CellLeft(Col);
}

void THltavec::TryTurn() {
  const TWorld& world = game_.World;
  switch (LastKey) {
    case vk::Left:
      if (world.IsPassable(Row, Col - 1)) {
        Direction = kLeft;
        StepX = -kStep;
        StepY = 0;
      }
      break;
    case vk::Up:
      if (world.IsPassable(Row - 1, Col)) {
        Direction = kUp;
        StepX = 0;
        StepY = -kStep;
      }
      break;
    case vk::Right:
      if (world.IsPassable(Row, Col + 1)) {
        Direction = kRight;
        StepX = kStep;
        StepY = 0;
      }
      break;
    case vk::Down:
      if (world.IsPassable(Row + 1, Col)) {
        Direction = kDown;
        StepX = 0;
        StepY = kStep;
      }
      break;
    default:
      break;
  }
}

bool THltavec::Eat() {
  if (Row < 1 || Row > kRows || Col < 1 || Col > kCols) return false;
  TWorld& world = game_.World;
  TPole& cell = world.Cells[Row][Col];
  if (cell.Empty) return false;
  ++Score;
  --world.DotsLeft;
  PlayEatSound();
  game_.CheckRecord();
  cell.Empty = true;
  cell.SetTile(kFloorTile);
  // When no next level could begin, the hero goes on over the cleared board.
  return world.DotsLeft == 0 && game_.NextLevel();
}
