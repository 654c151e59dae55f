// What the line under the picture says the game is doing, and why a game is not ranked.
#include <gtest/gtest.h>

#include <functional>

#include "core/game/Game.h"
#include "core/game/State.h"
#include "core/text/Texts.h"
#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"

namespace {

using test::CoreGame;

// A game on its first level, in the get-ready wait; its last life can be lost at will.
struct Stated : CoreGame {
  Stated() {
    WriteMap(1, test::Gauntlet());
    Start();
  }
  TGameState State() const { return StateOf(game); }
  void LoseLastLife() {
    Wait(kReadyInterval);
    game.Hero.Lives = 0;
    game.Hero.Alive = false;
    game.Hero.Phase = 1;
    game.Roboti.FreezeAll();
    Ticks(3);
  }
};

struct StateCase {
  const char* name;
  std::function<void(Stated&)> play;
  TGameState expected;
};

TEST(StateLine, FollowsWhatThePlayerDid) {
  using P = TPlayState;
  using U = TUnranked;
  const StateCase cases[] = {
      {"the wait at the start", [](Stated&) {}, {P::GetReady, U::No}},
      {"an arrow ends the wait", [](Stated& g) { g.Key(vk::Right); }, {P::Playing, U::No}},
      {"the wait runs out", [](Stated& g) { g.Wait(kReadyInterval); }, {P::Playing, U::No}},
      {"F3",
       [](Stated& g) {
         g.Key(vk::Right);
         g.Do(TCommand::Pause);
       },
       {P::Paused, U::No}},
      {"a click on the board",
       [](Stated& g) {
         g.Key(vk::Right);
         g.Feed(TInput::ClickAt(300, 200));
       },
       {P::Paused, U::No}},
      {"paused in the wait", [](Stated& g) { g.Do(TCommand::Pause); }, {P::Paused, U::No}},
      {"the window left in play",
       [](Stated& g) {
         g.Key(vk::Right);
         g.Feed(TInput::Left());
       },
       {P::PausedOnLeave, U::No}},
      // Only play stops when the window is left; the wait goes on waiting.
      {"the window left in the wait",
       [](Stated& g) { g.Feed(TInput::Left()); },
       {P::GetReady, U::No}},
      {"left, back with F3, paused by a key",
       [](Stated& g) {
         g.Key(vk::Right);
         g.Feed(TInput::Left());
         g.Do(TCommand::Pause);
         g.Do(TCommand::Pause);
       },
       {P::Paused, U::No}},
      {"left while paused by a key",
       [](Stated& g) {
         g.Key(vk::Right);
         g.Do(TCommand::Pause);
         g.Feed(TInput::Left());
       },
       {P::Paused, U::No}},
      {"the last life lost", [](Stated& g) { g.LoseLastLife(); }, {P::GameOver, U::No}},
      {"game over, then F3",
       [](Stated& g) {
         g.LoseLastLife();
         g.Do(TCommand::Pause);
       },
       {P::GameOver, U::No}},
      {"game over, then F2",
       [](Stated& g) {
         g.LoseLastLife();
         g.Do(TCommand::NewGame);
       },
       {P::GetReady, U::No}},
      {"a map opened",
       [](Stated& g) { g.game.OpenMapFile((g.folder / "maps/level_1.map").string()); },
       {P::GetReady, U::OpenedMap}},
      {"a map opened, then F2",
       [](Stated& g) {
         g.game.OpenMapFile((g.folder / "maps/level_1.map").string());
         g.Do(TCommand::NewGame);
       },
       {P::GetReady, U::No}},
      {"a game loaded",
       [](Stated& g) {
         g.Do(TCommand::Save, 2);
         g.Do(TCommand::Load, 2);
       },
       {P::GetReady, U::LoadedGame}},
      {"a game loaded, then paused",
       [](Stated& g) {
         g.Do(TCommand::Save, 2);
         g.Do(TCommand::Load, 2);
         g.Do(TCommand::Pause);
       },
       {P::Paused, U::LoadedGame}},
  };
  for (const StateCase& c : cases) {
    Stated game;
    c.play(game);
    const TGameState state = game.State();
    EXPECT_EQ(state.Play, c.expected.Play) << c.name;
    EXPECT_EQ(state.Unranked, c.expected.Unranked) << c.name;
    EXPECT_EQ(state.Level, state.Unranked == U::OpenedMap ? -1 : 1) << c.name;
  }
}

TEST(StateLine, SaysTheKeyThatGoesOnTheLevelAndWhyTheGameIsNotRanked) {
  using P = TPlayState;
  using U = TUnranked;
  const TStateKeys own{"P", "N", "W/A/S/D"};
  struct Case {
    TGameState state;
    TStateKeys keys;
    const char* czech;
  };
  const Case cases[] = {
      {{P::GameOver, U::No, 0}, {}, "Konec hry: F2 je nová hra"},
      {{P::GameOver, U::No, 3}, own, "Kolo 3 · Konec hry: N je nová hra"},
      {{P::GetReady, U::No, 1}, {}, "Kolo 1 · Připravte se: hru spustí šipka, jinak začne sama"},
      // The player's own steering keys, not the arrows.
      {{P::GetReady, U::No, 12},
       own,
       "Kolo 12 · Připravte se: hru spustí W/A/S/D, jinak začne sama"},
      {{P::Playing, U::OpenedMap, -1},
       own,
       "Vlastní mapa (mimo tabulku) · Hra běží: P nebo klik na plochu je pauza"},
      {{P::GetReady, U::OpenedMap, -1},
       {},
       "Vlastní mapa (mimo tabulku) · Připravte se: hru spustí šipka, jinak začne sama"},
      {{P::PausedOnLeave, U::LoadedGame, 2},
       {},
       "Kolo 2 (nahraná, mimo tabulku) · Pauza, okno opuštěno: F3 nebo klik pokračuje"},
  };
  for (const Case& c : cases) EXPECT_EQ(StateLine(c.state, c.keys).Czech(), c.czech);
}

TEST(StateLine, ASaveIsConfirmedWithItsSlotAndAFailedOneIsNot) {
  Stated game;
  game.Do(TCommand::Save, 2);
  EXPECT_EQ(game.events.confirmed, std::vector<std::string>{"Uloženo do Hra 2"});
  game.events.confirmed.clear();
  // The saves file is a folder: the write fails and is reported, not confirmed.
  std::filesystem::remove(game.folder / kSavesFileName);
  std::filesystem::create_directories(game.folder / kSavesFileName);
  game.Do(TCommand::Save, 3);
  EXPECT_TRUE(game.events.confirmed.empty());
  EXPECT_FALSE(game.events.said.empty());
}

}  // namespace
