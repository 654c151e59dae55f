#pragma once

#include "creatures/Robot.h"
#include "platform/Bitmap.h"

// The pack of four robots and their shared walking pictures.
class TRoboti {
 public:
  explicit TRoboti(platform::TComponent* owner);
  ~TRoboti();
  TRoboti(const TRoboti&) = delete;
  TRoboti& operator=(const TRoboti&) = delete;

  platform::TBitmap Frames[5];  // [Phase 1..4]
  TRobot* Robots[5] = {};       // [1..4]

  void MoveAll();
  void ResetAll();
  void RepaintAll();
  void FreezeAll();
  // The walking picture of a phase, or nullptr outside 1 to 4.
  const platform::TBitmap* Frame(int phase) const;
};
