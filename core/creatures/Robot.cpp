#include "core/creatures/Robot.h"

#include <cstdlib>

#include "core/board/World.h"
#include "core/creatures/Hltavec.h"
#include "core/creatures/Roboti.h"

namespace {
// Another robot blocks the way when it is this far ahead, along and across.
constexpr int kAheadMin = 7;
constexpr int kAheadMax = 31;
constexpr int kAcrossMax = 17;
// Closer than this on both axes catches the hero.
constexpr double kCatchDistance = 18.75;
}  // namespace

TRobot::TRobot() {
  // The start cell is still 0, 0 here, so the pixels lie just off the board until a map places the
  // robot.
  Reset();
  Col = 1;
  Row = 1;
  StartCol = 1;
  StartRow = 1;
}

void TRobot::Reset() {
  Col = StartCol;
  Row = StartRow;
  Left = CellLeft(Col);
  Top = CellTop(Row);
  StepX = 0;
  StepY = -kRobotStep;
  Phase = 1;
  Frozen = false;
  Direction = kUp;
}

void TRobot::Move(const TWorld& world, THltavec& hero, TRoboti& pack) {
  if (Frozen) return;
  if (StepX + StepY != 0) Phase = Phase % 4 + 1;
  if (Phase == 1) {
    Col += Sign(StepX);
    Row += Sign(StepY);
  }
  if (IsBlocked(world, pack)) {
    Turn(hero);
    if (IsBlocked(world, pack)) {
      StepX = 0;
      StepY = 0;
    }
  }
  // Drawn from the cell and the phase every tick, never accumulated.
  Top = CellTop(Row) + Sign(StepY) * (Phase - 1) * kRobotStep;
  Left = CellLeft(Col) + Sign(StepX) * (Phase - 1) * kRobotStep;
  if (StepX + StepY != 0) {
    // Field by field: a copy of the whole would wait on the stores just made.
    if (const TPicture frame = TRoboti::Frame(Phase); frame.Kind != TPicture::None) {
      Picture.Kind = frame.Kind;
      Picture.Phase = frame.Phase;
      Picture.Direction = frame.Direction;
    }
  }
  CatchHero(hero, pack);
}

// Onto the other axis, towards the hero's column or row.
void TRobot::Turn(const THltavec& hero) {
  if (Direction == kUp || Direction == kDown) {
    const int d = Col - hero.Col;
    // Robot in column 5, hero in 8: d is -3, so it goes right.
    const bool right = d < 0 || (d == 0 && TurnBias == 1);
    StepX = right ? kRobotStep : -kRobotStep;
    StepY = 0;
    Direction = right ? kRight : kLeft;
  } else if (Direction == kLeft || Direction == kRight) {
    const int d = Row - hero.Row;
    const bool down = d < 0 || (d == 0 && TurnBias == 1);
    StepX = 0;
    StepY = down ? kRobotStep : -kRobotStep;
    Direction = down ? kDown : kUp;
  }
}

bool TRobot::IsBlocked(const TWorld& world, const TRoboti& pack) const {
  if (StepX == 0 && StepY == 0) return true;
  if (!world.IsPassable(Row + Sign(StepY), Col + Sign(StepX))) return true;
  return RobotAhead(pack);
}

bool TRobot::RobotAhead(const TRoboti& pack) const {
  for (int n = 1; n <= 4; ++n) {
    const TRobot& other = pack.Robots[n];
    if (&other == this) continue;
    int along, across;
    switch (Direction) {
      case kUp:
        along = Top - other.Top;
        across = std::abs(Left - other.Left);
        break;
      case kDown:
        along = other.Top - Top;
        across = std::abs(Left - other.Left);
        break;
      case kLeft:
        along = Left - other.Left;
        across = std::abs(Top - other.Top);
        break;
      case kRight:
        along = other.Left - Left;
        across = std::abs(Top - other.Top);
        break;
      default:
        return false;
    }
    // A robot one cell ahead is 25 pixels along and blocks; one in the next lane is 25 across and
    // does not.
    if (along >= kAheadMin && along <= kAheadMax && across <= kAcrossMax) return true;
  }
  return false;
}

void TRobot::CatchHero(THltavec& hero, TRoboti& pack) {
  // Catching a dead hero again would set his death back to phase 1.
  if (!hero.Alive) return;
  if (std::abs(Left - hero.Left) < kCatchDistance && std::abs(Top - hero.Top) < kCatchDistance) {
    hero.Alive = false;
    hero.Phase = 1;
    pack.FreezeAll();
  }
}
