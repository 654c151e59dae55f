// The clock's two modes, the levels one after another, lives lost.
#include "core/game/Game.h"
#include "core/text/Texts.h"

void TGame::GetReady(int interval) {
  events_.PaintNow();
  World.Timer.SetInterval(interval);
  World.Timer.SetHandler(TTimerHandler::EndReady);
  World.Timer.SetEnabled(true);
}

void TGame::EndReady() {
  World.Timer.SetInterval(kPlayInterval);
  World.Timer.SetHandler(TTimerHandler::Tick);
}

// Robots first, then the hero.
void TGame::Tick() {
  Roboti.MoveAll(World, Hero);
  Hero.Move();
}

bool TGame::TickMovesNothing() const {
  if (World.Timer.Handler() != TTimerHandler::Tick || !Hero.Frozen) return false;
  for (int n = 1; n <= 4; ++n)
    if (!Roboti.Robots[n].Frozen) return false;
  return true;
}

void TGame::CheckRecord() {
  if (!World.Ranked) return;
  if (Hero.Score > Table.TenthScore) World.RecordReached = true;
  NewRecordShown = Hero.Score > Table.TopScore;
}

void TGame::LifeLost() {
  if (Hero.LoseLife()) {
    Roboti.ResetAll();
    GetReady(kReadyInterval);
  }
}

void TGame::NextLevel() {
  if (World.Level < 0) {
    ReplayOpenedMap();
    return;
  }
  ++World.Level;
  try {
    LoadNumberedLevel();
  } catch (const std::exception&) {
    if (World.Level <= 1) {
      events_.ShowMessage(texts::kMapMissing);
      return;
    }
    TogglePause();
    events_.ShowMessage(texts::kNoMoreLevels);
    TogglePause();
    World.Level = 0;
    NextLevel();
  }
}

// A map opened by hand is read again with the score back at 0. Its errors are
// not caught here: they reach the error report from the tick.
void TGame::ReplayOpenedMap() {
  World.LoadMap(Hero, Roboti);
  Hero.Reset();
  Hero.Score = 0;
  Roboti.ResetAll();
  GetReady(kReadyInterval);
}

void TGame::LoadNumberedLevel() {
  World.MapFile =
      (paths_.ExeDir / "maps" / ("level_" + std::to_string(World.Level) + ".map")).generic_string();
  World.LoadMap(Hero, Roboti);
  Hero.Reset();
  Roboti.ResetAll();
  GetReady(kReadyInterval);
}
