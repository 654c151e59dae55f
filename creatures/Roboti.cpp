/*
 * Builds the four robots with their shared pictures and passes each call on to them in order, so
 * in MoveAll a robot sees the new places of those before it.
 */
#include "creatures/Roboti.h"

#include "platform/Application.h"

using namespace platform;

TRoboti::TRoboti(TComponent* owner) {
  try {
    for (int n = 4; n >= 1; --n) {
      Frames[n].LoadFromFile(Application->ExeDir() / "images" /
                             ("Robot_" + std::to_string(n) + ".bmp"));
      Robots[n] = new TRobot(owner);
      Robots[n]->Name = "R" + std::to_string(n);
    }
  } catch (...) {
    // A constructor that throws gets no destructor call, so the robots made so far are deleted
    // here; the others are still null.
    for (TRobot*& robot : Robots) {
      delete robot;
      robot = nullptr;
    }
    throw;
  }
  Robots[2]->TurnBias = -1;
  Robots[4]->TurnBias = -1;
}

TRoboti::~TRoboti() {
  for (int n = 1; n <= 4; ++n) delete Robots[n];
}

void TRoboti::MoveAll() {
  for (int n = 1; n <= 4; ++n) Robots[n]->Move();
}

void TRoboti::ResetAll() {
  for (int n = 1; n <= 4; ++n) Robots[n]->Reset();
}

void TRoboti::RepaintAll() {
  for (int n = 1; n <= 4; ++n) Robots[n]->Paint();
}

void TRoboti::FreezeAll() {
  for (int n = 1; n <= 4; ++n) Robots[n]->Frozen = true;
}

const TBitmap* TRoboti::Frame(int phase) const {
  if (phase < 1 || phase > 4 || Frames[phase].Empty()) return nullptr;
  return &Frames[phase];
}
