/*
 * Plays the hero's sounds and ends his lives: the last death picture stops the clock and tells the
 * game, while LoseLife takes the life and either restarts him or closes the game.
 */
#include "core/creatures/Hltavec.h"
#include "core/game/Game.h"

void THltavec::PlayEatSound() {
  switch (game_.SoundMode) {
    case kWaveSound:
      game_.Events().PlaySound(TSound::Ham);
      break;
    case kSpeakerSound:
      game_.Events().Beep(100, 1);
      break;
    default:
      break;
  }
}

void THltavec::PlayKillSound() {
  switch (game_.SoundMode) {
    case kWaveSound:
      game_.Events().PlaySound(TSound::Killed);
      break;
    case kSpeakerSound:
      game_.Events().Beep(150, 100);
      game_.Events().Beep(70, 100);
      break;
    default:
      break;
  }
}

// The death pictures are drawn whole; the last one ends the life.
void THltavec::Die() {
  Transparent = false;
  Picture = Frame(Phase, 0);
  if (Phase == 4) {
    Frozen = true;
    game_.World.Timer.SetEnabled(false);
    game_.LifeLost();
  }
}

bool THltavec::LoseLife() {
  --Lives;
  PlayKillSound();
  // Lives counts the spares: 1 drops to 0 and play goes on, 0 drops to -1 and the game is over.
  if (Lives >= 0) {
    Reset();
    Transparent = true;
    Alive = true;
    return true;
  }
  // Set before PaintNow, so that this painting already sees it.
  game_.GameOverShown = true;
  game_.Events().PaintNow();
  if (game_.World.Ranked && game_.World.RecordReached) {
    game_.Table.ZaradNovyRekord(Score);
    game_.ShowTable();
  } else {
    game_.Events().Sleep(1000);
  }
  game_.GameOverShown = false;
  return false;
}
