/*
 * Drives one robot from cell to cell and lets it catch the hero. Move advances Phase, enters the
 * next cell when it comes round to 1, turns or stops if the way is blocked, works out the position
 * and at last tests for a catch. Robots see each other through Roboti and the hero through Hero,
 * so the hero must exist before a robot is built, and the whole pack before one moves.
 */
#include "creatures/Robot.h"

#include <cstdlib>

#include "app/Hltavec.h"
#include "app/Wokno.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "creatures/Roboti.h"

using namespace platform;

namespace {
// Another robot blocks the way when it is this far ahead, along and across.
constexpr int kAheadMin = 7;
constexpr int kAheadMax = 31;
constexpr int kAcrossMax = 17;
// Closer than this on both axes catches the hero.
constexpr double kCatchDistance = 18.75;
}  // namespace

TRobot::TRobot(TComponent* owner) : TPotvora(owner) {
  SetParent(dynamic_cast<TForm*>(owner));
  SetBounds(0, kStripHeight, kCellSize, kCellSize);
  SetTransparent(true);
  // Until it first moves, a robot looks like the hero facing up.
  CopyPicture(Hero->Frames[1][kUp]);
  OnClick = {"Pause1Click", [](TObject* sender) { Wokno->Pause1Click(sender); }};
  Reset();
  Col = 1;
  Row = 1;
  StartCol = 1;
  StartRow = 1;
  TurnBias = 1;
  SetVisible(true);
}

void TRobot::Reset() {
  Col = StartCol;
  Row = StartRow;
  SetLeft(CellLeft(Col));
  SetTop(CellTop(Row));
  StepX = 0;
  StepY = -kRobotStep;
  Phase = 1;
  Frozen = false;
  Direction = kUp;
}

void TRobot::Move() {
  if (Frozen) return;
  if (StepX + StepY != 0) Phase = Phase % 4 + 1;
  if (Phase == 1) {
    Col += Sign(StepX);
    Row += Sign(StepY);
  }
  // Tested on every tick and not only on cells, since another robot can come into the way between
  // them.
  if (IsBlocked()) {
    Turn();
    if (IsBlocked()) {
      // A robot with no steps counts as blocked, so the next tick turns it onto the other axis and
      // tries again.
      StepX = 0;
      StepY = 0;
    }
  }
  // Drawn from the cell and the phase every tick, never accumulated.
  SetTop(CellTop(Row) + Sign(StepY) * (Phase - 1) * kRobotStep);
  SetLeft(CellLeft(Col) + Sign(StepX) * (Phase - 1) * kRobotStep);
  if (StepX + StepY != 0) {
    if (const TBitmap* frame = Roboti->Frame(Phase)) SetPicture(frame);
  }
  CatchHero();
}

// Onto the other axis, towards the hero's column or row.
void TRobot::Turn() {
  if (Direction == kUp || Direction == kDown) {
    // With the robot in column 3 and the hero in column 7, d is -4 and the turn goes right. In the
    // same column TurnBias decides: 1 for right, -1 for left.
    const int d = Col - Hero->Col;
    const bool right = d < 0 || (d == 0 && TurnBias == 1);
    StepX = right ? kRobotStep : -kRobotStep;
    StepY = 0;
    Direction = right ? kRight : kLeft;
  } else if (Direction == kLeft || Direction == kRight) {
    const int d = Row - Hero->Row;
    const bool down = d < 0 || (d == 0 && TurnBias == 1);
    StepX = 0;
    StepY = down ? kRobotStep : -kRobotStep;
    Direction = down ? kDown : kUp;
  }
}

bool TRobot::IsBlocked() const {
  if (StepX == 0 && StepY == 0) return true;
  if (!World->IsPassable(Row + Sign(StepY), Col + Sign(StepX))) return true;
  return RobotAhead();
}

// Only a robot in front counts: facing up at Top 100, one in line at Top 80 gives along 20 and
// blocks; one at Top 120 gives -20 and does not.
bool TRobot::RobotAhead() const {
  for (int n = 1; n <= 4; ++n) {
    const TRobot* other = Roboti->Robots[n];
    if (other == this) continue;
    int along, across;
    switch (Direction) {
      case kUp:
        along = Top() - other->Top();
        across = std::abs(Left() - other->Left());
        break;
      case kDown:
        along = other->Top() - Top();
        across = std::abs(Left() - other->Left());
        break;
      case kLeft:
        along = Left() - other->Left();
        across = std::abs(Top() - other->Top());
        break;
      case kRight:
        along = other->Left() - Left();
        across = std::abs(Top() - other->Top());
        break;
      default:
        return false;
    }
    if (along >= kAheadMin && along <= kAheadMax && across <= kAcrossMax) return true;
  }
  return false;
}

void TRobot::CatchHero() {
  // A second catch would start the death pictures again.
  if (!Hero->Alive) return;
  if (std::abs(Left() - Hero->Left()) < kCatchDistance &&
      std::abs(Top() - Hero->Top()) < kCatchDistance) {
    Hero->Alive = false;
    Hero->Phase = 1;
    Roboti->FreezeAll();
  }
}
