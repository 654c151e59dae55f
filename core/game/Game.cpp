#include "core/game/Game.h"

#include <exception>

#include "core/Errors.h"
#include "core/board/MapFile.h"
#include "core/text/Texts.h"

TGame::TGame(TGameEvents& events, TGamePaths paths)
    : Table(paths.TableFile, paths.Store()), events_(events), paths_(std::move(paths)) {
  World.Timer.Changed = [this] {
    clock_.Restart();
    events_.TimerChanged();
  };
}

void TGame::Start(TGameData& data) {
  try {
    data.LoadDecorations();
    if (!data.LoadCursor()) events_.ShowMessage(texts::kCursorMissing);
    try {
      data.LoadLifeIcon();
    } catch (const EFOpenError& error) {
      // The first picture looked for in the working directory: a game started
      // from another folder fails here, while in its own folder the picture is
      // simply missing.
      if (data.StartedElsewhere())
        throw EFOpenError(
            TText(texts::kStartFromFolder, {error.Message(), paths_.ExeDir.generic_string()}));
      throw;
    }
    data.LoadHero();
    data.LoadSounds();
    data.LoadRobots();
    data.LoadTiles();
    Create();
    ReadTable();
  } catch (const EGameError& error) {
    throw EStartupError(TText(texts::kCannotStart, {error.Message()}));
  } catch (const std::exception& error) {
    throw EStartupError(TText(texts::kCannotStart, {std::string(error.what())}));
  }
}

void TGame::Create() {
  // Until it first moves, a robot looks like the hero facing up.
  for (int n = 1; n <= 4; ++n) Roboti.Robots[n].Picture = THltavec::Frame(1, kUp);
  Created = true;
  events_.GameBegan();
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
  events_.GameBegan();
  Hero.Reset();
  Hero.Transparent = true;
  Hero.Score = 0;
  Hero.Lives = 4;
  World.Level = 0;
  World.RecordReached = false;
  World.Ranked = true;
  NewRecordShown = false;
  // A new game runs: its get-ready wait is never shown as a pause.
  Paused = false;
  PausedOnLeave = false;
  NextLevel();
}

// Changes only the flag and the clock, never reads the clock: the two may
// disagree (a death stops the clock, a get-ready wait starts it).
void TGame::TogglePause() {
  World.Timer.SetEnabled(Paused);
  Paused = !Paused;
  PausedOnLeave = false;
}

// A dialog stops a running game while it is open; a paused game stays paused
// during it, and after it when no map was opened: the opened map's game runs.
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
    map = ReadMap(file, paths_.Store());
  } catch (const EGameError& error) {
    events_.ReportError(error.Message());
    if (!paused) TogglePause();
    return false;
  }
  NewGame();
  World.Ranked = false;
  World.MapFile = file;
  World.Level = -1;
  World.PutMap(map.Cells, Hero, Roboti);
  return true;
}

void TGame::OpenEditor() {
  if (!Paused) TogglePause();
  events_.OpenEditor();
}

void TGame::WatchReplay() {
  if (!Paused) TogglePause();
  events_.WatchReplay();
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

bool TGame::PlayMapFile(const std::string& file) { return OpenMapFile(file); }

void TGame::TimerFired() {
  if (HeldByMenu || !World.Timer.Enabled() || World.Timer.Handler() == TTimerHandler::None) return;
  Handle([this] { RunTimerHandler(); });
}

void TGame::Beep(int frequency, int milliseconds) {
  events_.Beep(frequency, milliseconds);
  clock_.Skip(milliseconds);
}

void TGame::Sleep(int milliseconds) {
  events_.Sleep(milliseconds);
  clock_.Skip(milliseconds);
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
