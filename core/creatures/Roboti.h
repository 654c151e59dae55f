#pragma once

#include "core/creatures/Robot.h"

// The pack of four robots.
class TRoboti {
 public:
  TRoboti();

  TRobot Robots[5];  // [1..4]

  void MoveAll(const TWorld& world, THltavec& hero);
  void ResetAll();
  void FreezeAll();
  // The walking picture of a phase; none outside 1 to 4.
  // Inline: every robot asks for it on every tick.
  static TPicture Frame(int phase) {
    if (phase < 1 || phase > 4) return {};
    return {TPicture::Robot, phase, 0};
  }
};
