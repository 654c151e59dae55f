/*
 * Takes the hero through death and keeps the count of lives. Die draws the death pictures and
 * hands over to the world after the last, while LoseLife takes a life and either puts the hero
 * back at its start or ends the game. The sounds follow Wokno->SoundMode: 1 plays the loaded wave,
 * 2 beeps and other values stay silent.
 */
#include <filesystem>

#include "app/Hltavec.h"
#include "app/Wokno.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "platform/Sound.h"
#include "records/Nej.h"

using namespace platform;

namespace {
std::string SoundName(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}
}  // namespace

void THltavec::ShowLives() {
  for (int i = 1; i <= 4; ++i)
    if (LifeIcons[i]) LifeIcons[i]->SetVisible(Lives >= i);
}

void THltavec::PlayEatSound() {
  switch (Wokno->SoundMode) {
    case 1:
      PlaySoundFromMemory(EatSound, SoundName(EatSoundPath));
      break;
    case 2:
      Beep(100, 1);
      break;
    default:
      break;
  }
}

void THltavec::PlayKillSound() {
  switch (Wokno->SoundMode) {
    case 1:
      PlaySoundFromMemory(KillSound, SoundName(KillSoundPath));
      break;
    case 2:
      Beep(150, 100);
      Beep(70, 100);
      break;
    default:
      break;
  }
}

// The death pictures are drawn whole; the last one ends the life.
void THltavec::Die() {
  SetTransparent(false);
  SetPicture(Frame(Phase, 0));
  if (Phase == 4) {
    // Both are set before LifeLost runs, so that whatever it changes in them stands.
    Frozen = true;
    World->Timer->SetEnabled(false);
    World->LifeLost();
  }
}

bool THltavec::LoseLife() {
  --Lives;
  ShowLives();
  PlayKillSound();
  // Zero still plays on: from 4 lives, the fifth loss gives -1 and ends the game.
  if (Lives >= 0) {
    Reset();
    SetTransparent(true);
    Alive = true;
    return true;
  }
  Wokno->GameOver->SetVisible(true);
  Wokno->GameOver->Repaint();
  if (World->Ranked && World->RecordReached) {
    TabulkaNej->ZaradNovyRekord(Score);
    Wokno->abulka1Click(this);
  } else {
    Sleep(1000);
  }
  Wokno->GameOver->SetVisible(false);
  return false;
}
