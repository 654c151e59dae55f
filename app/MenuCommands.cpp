#include "app/Hltavec.h"
#include "app/Oaplikaci.h"
#include "app/Wokno.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "platform/Application.h"
#include "records/Nej.h"

using namespace platform;

void TWokno::Nov1Click(TObject*) {
  Hero->Reset();
  Hero->SetTransparent(true);
  Hero->Score = 0;
  Points->SetCaption("0");
  Hero->Lives = 4;
  Hero->ShowLives();
  World->Level = 0;
  World->RecordReached = false;
  World->Ranked = true;
  NewRecord->SetVisible(false);
  World->NextLevel();
}

// Reads only the caption, never the timer: the two may disagree.
void TWokno::Pause1Click(TObject*) {
  if (Pause1->Caption() == kPauseCaption) {
    World->Timer->SetEnabled(false);
    Pause1->SetCaption(kResumeCaption);
  } else {
    World->Timer->SetEnabled(true);
    Pause1->SetCaption(kPauseCaption);
  }
}

bool TWokno::Paused() const { return Pause1->Caption() != kPauseCaption; }

// A dialog stops a running game while it is open; a paused game stays paused
// during and after it.
void TWokno::Open1Click(TObject* sender) {
  const bool paused = Paused();
  if (!paused) Pause1Click(sender);
  if (!OpenDlg->Execute()) {
    if (!paused) Pause1Click(sender);
    return;
  }
  Nov1Click(sender);
  if (paused) World->Timer->SetEnabled(false);  // the new game waits for the player
  World->Ranked = false;
  World->MapFile = OpenDlg->FileName;
  World->Level = -1;
  // A bad map goes to the default error report, and the second toggle is skipped.
  World->LoadMap();
  if (!paused) Pause1Click(sender);
}

void TWokno::Konec1Click(TObject*) { Close(); }

void TWokno::None1Click(TObject* sender) {
  SoundMode = 0;
  static_cast<TMenuItem*>(sender)->SetChecked(true);
}

void TWokno::SoundBlaster1Click(TObject* sender) {
  SoundMode = 1;
  static_cast<TMenuItem*>(sender)->SetChecked(true);
}

void TWokno::PCspeaker1Click(TObject* sender) {
  SoundMode = 2;
  static_cast<TMenuItem*>(sender)->SetChecked(true);
}

void TWokno::abulka1Click(TObject* sender) { ShowPausing(*TabulkaNej, sender); }

void TWokno::About1Click(TObject* sender) { ShowPausing(*About, sender); }

void TWokno::ShowPausing(TForm& window, TObject* sender) {
  const bool paused = Paused();
  if (!paused) Pause1Click(sender);
  window.ShowModal();
  if (!paused) Pause1Click(sender);
}
