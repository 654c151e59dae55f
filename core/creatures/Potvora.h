#pragma once

#include <cstdint>

#include "core/creatures/Picture.h"

enum TDirection : std::int16_t { kUp = 1, kDown = 2, kLeft = 3, kRight = 4 };

// What the hero and the robots share: a 25 x 25 picture whose left and top
// edges are the creature's pixel position in the window.
struct TPotvora {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t StepX = 0;
  std::int32_t StepY = 0;
  std::int32_t Col = 0;
  std::int32_t Row = 0;
  std::int32_t StartCol = 0;
  std::int32_t StartRow = 0;
  std::int32_t Phase = 0;
  bool Frozen = false;
  std::int16_t Direction = 0;
  TPicture Picture;
  bool Transparent = true;
};
