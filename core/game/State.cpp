#include "core/game/State.h"

#include "core/game/Game.h"
#include "core/text/Texts.h"

TGameState StateOf(const TGame& game) {
  TGameState state;
  state.Level = game.World.Level;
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
      play = TText(texts::kStateGetReady,
                   {keys.Steer.empty() ? TText(texts::kStateArrowKey) : TText(keys.Steer)});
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
  const std::string level = std::to_string(state.Level);
  switch (state.Unranked) {
    case TUnranked::No:
      return state.Level > 0 ? TText(texts::kStateLevel, {level, play}) : play;
    case TUnranked::OpenedMap:
      return TText(texts::kStateUnrankedMap, {play});
    case TUnranked::LoadedGame:
      return TText(texts::kStateUnrankedLoaded, {level, play});
  }
  return play;
}
