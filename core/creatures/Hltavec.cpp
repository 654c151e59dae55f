/*
 * Moves the hero one clock step at a time. Between cells only his pixels change; cell number,
 * dots, walls and turns are handled when the phase comes round to 1, or on every step while he
 * stands. Move reports what happened and leaves the consequences to the game, with GoOn and Revive
 * as the two ways to continue.
 */
#include "core/creatures/Hltavec.h"

#include "core/board/World.h"

namespace {
// 25 / 4 rounds down to 6: phases 2, 3 and 4 cover 18 pixels, and the snap in CellStep adds the
// last 7.
constexpr int kStep = kCellSize / 4;
}

THltavec::THltavec() {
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

THeroStep THltavec::Move(TWorld& world) {
  if (Frozen) return THeroStep::Nothing;
  // One of the two steps is always 0, so their sum is 0 only when he stands. A catch sets Phase to
  // 1, so the death runs through 2, 3 and 4.
  if (StepX + StepY != 0 || !Alive) Phase = Phase % 4 + 1;
  if (!Alive) return Die();
  THeroStep step = THeroStep::Nothing;
  if (Phase != 1 && StepX + StepY != 0) {
    Top += StepY;
    Left += StepX;
  } else {
    Col += Sign(StepX);
    Row += Sign(StepY);
    if (Eat(world)) {
      // Returns before CellStep, so he is neither snapped nor turned yet; GoOn makes up for that.
      if (world.DotsLeft == 0) return THeroStep::AteLast;
      step = THeroStep::Ate;
    }
    CellStep(world);
  }
  if (StepX + StepY != 0) Picture = Frame(Phase, Direction);
  return step;
}

void THltavec::GoOn(const TWorld& world) {
  CellStep(world);
  if (StepX + StepY != 0) Picture = Frame(Phase, Direction);
}

// On a cell: stop at a wall ahead, take the buffered turn, snap onto the cell.
void THltavec::CellStep(const TWorld& world) {
  if (!world.IsPassable(Row + Sign(StepY), Col + Sign(StepX))) {
    // The picture is set before the steps are cleared, because the callers skip it for a standing
    // hero.
    Picture = Frame(Phase, Direction);
    StepX = 0;
    StepY = 0;
  }
  TryTurn(world);
  Top = CellTop(Row);
  Left = CellLeft(Col);
}

void THltavec::TryTurn(const TWorld& world) {
  // LastKey is not cleared, so a key towards a wall changes nothing now and is tried again at the
  // next cell.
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

bool THltavec::Eat(TWorld& world) {
  if (Row < 1 || Row > kRows || Col < 1 || Col > kCols) return false;
  TPole& cell = world.Cells[Row][Col];
  if (cell.Empty) return false;
  ++Score;
  --world.DotsLeft;
  cell.Empty = true;
  cell.SetTile(kFloorTile);
  return true;
}

// The death pictures are drawn whole; the last one ends the life.
THeroStep THltavec::Die() {
  Transparent = false;
  Picture = Frame(Phase, 0);
  if (Phase != 4) return THeroStep::Nothing;
  Frozen = true;
  return THeroStep::Died;
}

void THltavec::Revive() {
  Reset();
  Transparent = true;
  Alive = true;
}
