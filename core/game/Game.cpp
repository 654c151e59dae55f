#include "core/game/Game.h"

#include <exception>

#include "core/Errors.h"
#include "core/board/MapFile.h"

TGame::TGame(TGameEvents& events, TGamePaths paths)
    : Hero(*this), Table(*this, paths.TableFile), events_(events), paths_(std::move(paths)) {
  World.Timer.Changed = [this] { events_.TimerChanged(); };
}

void TGame::Create() {
  // Until it first moves, a robot looks like the hero facing up.
  for (int n = 1; n <= 4; ++n) Roboti.Robots[n].Picture = THltavec::Frame(1, kUp);
  Created = true;
  NextLevel();
}

void TGame::Handle(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const EGameError& error) {
    events_.ReportError(error.Message());
  } catch (const std::exception& error) {
    events_.ReportError(std::string(error.what()));
  }
}

void TGame::NewGame() {
  Hero.Reset();
  Hero.Transparent = true;
  Hero.Score = 0;
  Hero.Lives = 4;
  World.Level = 0;
  World.RecordReached = false;
  World.Ranked = true;
  NewRecordShown = false;
  NextLevel();
}

// Changes only the flag and the clock, never reads the clock: the two may
// disagree (a death stops the clock, a get-ready wait starts it).
void TGame::TogglePause() {
  World.Timer.SetEnabled(Paused);
  Paused = !Paused;
}

// A dialog stops a running game while it is open; a paused game stays paused
// during and after it.
void TGame::OpenMap() {
  const bool paused = Paused;
  if (!paused) TogglePause();
  const std::optional<std::string> file = events_.AskMapFile();
  if (!file) {
    if (!paused) TogglePause();
    return;
  }
  StartOpenedMap(*file, paused);
}

bool TGame::OpenMapFile(const std::string& file) {
  const bool paused = Paused;
  if (!paused) TogglePause();
  return StartOpenedMap(file, paused);
}

// The map is read and checked before the game changes: a map the game refuses
// is reported while the game still waits, and then the game goes on as it was.
bool TGame::StartOpenedMap(const std::string& file, bool paused) {
  TMapText map;
  try {
    map = ReadMap(file);
  } catch (const EGameError& error) {
    events_.ReportError(error.Message());
    if (!paused) TogglePause();
    return false;
  }
  NewGame();
  if (paused) World.Timer.SetEnabled(false);  // the new game waits for the player
  World.Ranked = false;
  World.MapFile = file;
  World.Level = -1;
  World.PutMap(map.Cells, Hero, Roboti);
  if (!paused) TogglePause();
  return true;
}

void TGame::OpenEditor() {
  if (!Paused) TogglePause();
  events_.OpenEditor();
}

void TGame::ShowTable() { ShowPausing(&TGameEvents::ShowTable); }

void TGame::ShowAbout() { ShowPausing(&TGameEvents::ShowAbout); }

void TGame::ShowPausing(void (TGameEvents::*window)()) {
  const bool paused = Paused;
  if (!paused) TogglePause();
  (events_.*window)();
  if (!paused) TogglePause();
}

void TGame::Quit() { events_.Quit(); }

void TGame::SetSoundMode(std::uint8_t mode) { SoundMode = mode; }

void TGame::KeyPressed(TKey key) { Hero.KeyPressed(key); }

void TGame::TimerFired() {
  if (World.Timer.Running || !World.Timer.Enabled() || World.Timer.Handler() == TTimerHandler::None)
    return;
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(World.Timer.Running);
  Handle([this] { RunTimerHandler(); });
}

void TGame::RunTimerHandler() {
  switch (World.Timer.Handler()) {
    case TTimerHandler::Tick:
      Tick();
      break;
    case TTimerHandler::EndReady:
      EndReady();
      break;
    default:
      break;
  }
}
