/*
 * Boils a running game down to what it is doing and why it is not ranked, then puts that into the
 * line for the player. StateOf only reads the game, and StateLine needs nothing but that result
 * and the key names. So a caller can compare two states and build the text only on a change.
 */
#include "core/game/State.h"

#include "core/game/Game.h"
#include "core/text/Texts.h"

TGameState StateOf(const TGame& game) {
  TGameState state;
  // A loaded game of an opened map is both; the level below 0 wins.
  if (game.World.Level < 0)
    state.Unranked = TUnranked::OpenedMap;
  else if (!game.World.Ranked)
    state.Unranked = TUnranked::LoadedGame;
  // After the last life the board stands frozen until F2, paused or not.
  if (game.Hero.Lives < 0)
    state.Play = TPlayState::GameOver;
  else if (game.Paused)
    state.Play = game.PausedOnLeave ? TPlayState::PausedOnLeave : TPlayState::Paused;
  else if (game.World.Timer.Handler() == TTimerHandler::EndReady)
    state.Play = TPlayState::GetReady;
  else
    state.Play = TPlayState::Playing;
  return state;
}

TText StateLine(const TGameState& state, const TStateKeys& keys) {
  TText play(texts::kStatePlaying, {keys.Pause});
  switch (state.Play) {
    case TPlayState::GetReady:
      play = texts::kStateGetReady;
      break;
    case TPlayState::Playing:
      break;
    case TPlayState::Paused:
      play = TText(texts::kStatePaused, {keys.Pause});
      break;
    case TPlayState::PausedOnLeave:
      play = TText(texts::kStatePausedOnLeave, {keys.Pause});
      break;
    case TPlayState::GameOver:
      play = TText(texts::kStateGameOver, {keys.NewGame});
      break;
  }
  switch (state.Unranked) {
    case TUnranked::No:
      return play;
    case TUnranked::OpenedMap:
      return TText(texts::kStateUnrankedMap, {play});
    case TUnranked::LoadedGame:
      return TText(texts::kStateUnrankedLoaded, {play});
  }
  return play;
}
