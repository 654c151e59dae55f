#pragma once

#include <optional>

#include "core/game/Input.h"

// How far a stick goes each way: a controller's axes from -kStickFull to kStickFull.
inline constexpr int kStickFull = 32767;

// The stick's way: the axis it is pushed further along, past the dead zone.
std::optional<TPadButton> StickWay(int x, int y);

// One controller's stick (or hat): a push counts once, as a key press does;
// holding it does not repeat.
class TStick {
 public:
  // The button the push presses, if it is a new one.
  std::optional<TPadButton> Push(std::optional<TPadButton> way);
  std::optional<TPadButton> Move(int x, int y) { return Push(StickWay(x, y)); }

 private:
  std::optional<TPadButton> way_;
};
