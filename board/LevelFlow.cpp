/*
 * Drives the course of play from one timer that has two modes. GetReady repaints and arms a single
 * waiting tick, whose handler EndReady switches the timer to the play interval and to Tick, which
 * moves the robots and then the hero. Loading a level, and losing a life when LoseLife returns
 * true, both go back through GetReady.
 */
#include "app/Hltavec.h"
#include "app/Wokno.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "creatures/Roboti.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "records/Nej.h"

using namespace platform;

TNotifyEvent TWorld::TickHandler() {
  return {"Tick", [this](TObject* sender) { Tick(sender); }};
}

TNotifyEvent TWorld::EndReadyHandler() {
  return {"EndReady", [this](TObject* sender) { EndReady(sender); }};
}

void TWorld::GetReady(int interval) {
  RepaintAll();
  Timer->SetInterval(interval);
  Timer->SetOnTimer(EndReadyHandler());
  Timer->SetEnabled(true);
}

void TWorld::EndReady(TObject*) {
  Timer->SetInterval(kPlayInterval);
  Timer->SetOnTimer(TickHandler());
}

void TWorld::Tick(TObject*) {
  Roboti->MoveAll();
  Hero->Move();
}

void TWorld::CheckRecord() {
  if (!Ranked) return;
  // RecordReached is only ever set here, while the sign follows the current score each time.
  // Equalling a score does not count as beating it.
  if (Hero->Score > TabulkaNej->TenthScore) RecordReached = true;
  Wokno->NewRecord->SetVisible(Hero->Score > TabulkaNej->TopScore);
}

void TWorld::LifeLost() {
  if (Hero->LoseLife()) {
    Roboti->ResetAll();
    GetReady(kReadyInterval);
  }
}

void TWorld::NextLevel() {
  if (Level < 0) {
    ReplayOpenedMap();
    return;
  }
  ++Level;
  try {
    LoadNumberedLevel();
  } catch (const std::exception&) {
    // This also ends the recursion below. If level 4 fails to load, Level goes to 0 and the nested
    // call tries 1; should that fail too, it stops here instead of looping.
    if (Level <= 1) {
      ShowMessage("Mapa nenalezena!!!");
      return;
    }
    Wokno->Pause1Click(nullptr);
    ShowMessage("Další kola nebyla nalezena... hra proto bude pokračovat prvním kolem...");
    Wokno->Pause1Click(nullptr);
    Level = 0;
    NextLevel();
  }
}

// A map opened by hand is read again with the score back at 0. Its errors are
// not caught here: they reach the default error report from the tick.
void TWorld::ReplayOpenedMap() {
  LoadMap();
  Hero->Reset();
  Hero->Score = 0;
  Wokno->Points->SetCaption("0");
  Roboti->ResetAll();
  GetReady(kReadyInterval);
}

void TWorld::LoadNumberedLevel() {
  MapFile = (Application->ExeDir() / "maps" / ("level_" + std::to_string(Level) + ".map"))
                .generic_string();
  LoadMap();
  Hero->Reset();
  Roboti->ResetAll();
  GetReady(kReadyInterval);
}
