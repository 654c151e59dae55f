#include "frontend/Stick.h"

#include <cstdlib>

namespace {
constexpr int kDeadZone = 12000;  // of kStickFull: a resting stick never steers
}

std::optional<TPadButton> StickWay(int x, int y) {
  if (std::abs(x) < kDeadZone && std::abs(y) < kDeadZone) return std::nullopt;
  if (std::abs(x) >= std::abs(y)) return x < 0 ? TPadButton::Left : TPadButton::Right;
  return y < 0 ? TPadButton::Up : TPadButton::Down;
}

std::optional<TPadButton> TStick::Push(std::optional<TPadButton> way) {
  if (way == way_) return std::nullopt;
  way_ = way;
  return way;
}
