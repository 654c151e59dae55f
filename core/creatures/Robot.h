#pragma once

#include <cstdint>
#include <string>

#include "core/creatures/Potvora.h"

class TWorld;
class THltavec;
class TRoboti;

// One of the four robots. It runs straight on and turns towards the hero only
// when its way is blocked.
class TRobot : public TPotvora {
 public:
  TRobot();

  std::string Name;
  std::int32_t TurnBias = 1;  // settles a turn when the hero is on the robot's own line

  void Reset();
  bool IsBlocked(const TWorld& world, const TRoboti& pack) const;
  void Move(const TWorld& world, THltavec& hero, TRoboti& pack);

 private:
  void Turn(const THltavec& hero);
  bool RobotAhead(const TRoboti& pack) const;
  void CatchHero(THltavec& hero, TRoboti& pack);
};

constexpr int kRobotStep = 6;
