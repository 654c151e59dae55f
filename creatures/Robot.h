#pragma once

#include <cstdint>

#include "creatures/Potvora.h"

// One of the four robots. It runs straight on and turns towards the hero only
// when its way is blocked.
class TRobot : public TPotvora {
 public:
  explicit TRobot(platform::TComponent* owner);

  std::int32_t TurnBias = 1;  // settles a turn when the hero is on the robot's own line

  void Reset();
  bool IsBlocked() const;
  void Move();

 private:
  void Turn();
  bool RobotAhead() const;
  void CatchHero();
};

constexpr int kRobotStep = 6;
