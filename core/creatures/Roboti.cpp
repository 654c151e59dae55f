#include "core/creatures/Roboti.h"

#include <string>

TRoboti::TRoboti() {
  for (int n = 1; n <= 4; ++n) Robots[n].Name = "R" + std::to_string(n);
  // With the hero on their line, 2 and 4 turn left or up, 1 and 3 right or down.
  Robots[2].TurnBias = -1;
  Robots[4].TurnBias = -1;
}

void TRoboti::MoveAll(const TWorld& world, THltavec& hero) {
  for (int n = 1; n <= 4; ++n) Robots[n].Move(world, hero, *this);
}

void TRoboti::ResetAll() {
  for (int n = 1; n <= 4; ++n) Robots[n].Reset();
}

void TRoboti::FreezeAll() {
  for (int n = 1; n <= 4; ++n) Robots[n].Frozen = true;
}
