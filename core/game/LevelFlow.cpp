// The clock's two modes, the levels one after another, lives lost.
#include "core/Errors.h"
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
  switch (Hero.Move(World)) {
    case THeroStep::Nothing:
      break;
    case THeroStep::Ate:
      PlayEatSound();
      CheckRecord();
      break;
    case THeroStep::AteLast:
      PlayEatSound();
      CheckRecord();
      // When no next level could begin, the hero goes on over the cleared board.
      if (!NextLevel()) Hero.GoOn(World);
      break;
    case THeroStep::Died:
      World.Timer.SetEnabled(false);
      LifeLost();
      break;
  }
}

void TGame::PlayEatSound() {
  switch (SoundMode) {
    case kWaveSound:
      events_.PlaySound(TSound::Ham);
      break;
    case kSpeakerSound:
      Beep(100, 1);
      break;
    default:
      break;
  }
}

void TGame::PlayKillSound() {
  switch (SoundMode) {
    case kWaveSound:
      events_.PlaySound(TSound::Killed);
      break;
    case kSpeakerSound:
      Beep(150, 100);
      Beep(70, 100);
      break;
    default:
      break;
  }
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
  --Hero.Lives;
  PlayKillSound();
  if (Hero.Lives < 0) {
    GameOver();
    return;
  }
  Hero.Revive();
  Roboti.ResetAll();
  GetReady(kReadyInterval);
}

// The plate shows while the record is entered and the table shown, or for a second.
void TGame::GameOver() {
  events_.GameEnded();
  GameOverShown = true;
  events_.PaintNow();
  if (World.Ranked && World.RecordReached) {
    ZaradNovyRekord(Hero.Score);
    ShowTable();
    Table.JustEntered = -1;
  } else {
    Sleep(1000);
  }
  GameOverShown = false;
}

void TGame::ZaradNovyRekord(std::int32_t score) {
  Table.MyName = events_.AskName(Table.MyName);
  TellTableWrite(Table.ZaradNovyRekord(score));
}

void TGame::SaveTable() { TellTableWrite(Table.SaveTable()); }

void TGame::ReadTable() {
  if (!Table.LoadTable()) events_.ShowMessage(texts::kTableUnreadable);
}

void TGame::TellTableWrite(TTableWrite outcome) {
  if (outcome == TTableWrite::Written) events_.FileWritten(kTableFileName);
  if (outcome == TTableWrite::Failed) events_.ShowMessage(texts::kTableUnwritable);
}

bool TGame::NextLevel() {
  if (World.Level < 0) return ReplayOpenedMap();
  ++World.Level;
  try {
    LoadNumberedLevel();
    return true;
  } catch (const std::exception&) {
    if (World.Level <= 1) {
      events_.ShowMessage(texts::kMapMissing);
      return false;
    }
    TogglePause();
    events_.ShowMessage(texts::kNoMoreLevels);
    TogglePause();
    World.Level = 0;
    return NextLevel();
  }
}

// A map opened by hand is read again with the score back at 0. When it cannot
// be read again (moved away, or its name did not survive a saved game), the
// player is told why and the game goes on with the numbered levels, as after
// the last of them.
bool TGame::ReplayOpenedMap() {
  try {
    World.LoadMap(Hero, Roboti, paths_.Store());
  } catch (const EGameError& error) {
    TogglePause();
    events_.ReportError(error.Message());
    TogglePause();
    World.Level = 0;
    return NextLevel();
  }
  Hero.Reset();
  Hero.Score = 0;
  Roboti.ResetAll();
  GetReady(kReadyInterval);
  return true;
}

void TGame::LoadNumberedLevel() {
  World.MapFile =
      (paths_.ExeDir / "maps" / ("level_" + std::to_string(World.Level) + ".map")).generic_string();
  World.LoadMap(Hero, Roboti, paths_.Store());
  Hero.Reset();
  Roboti.ResetAll();
  GetReady(kReadyInterval);
}
