// What one play tick and one map read cost, on a shipped level.
#include <benchmark/benchmark.h>

#include "tests/support/TestGame.h"

namespace {

// The game alone on the shipped maps, with no window and no folder of its own.
struct ShippedGame {
  test::QuietEvents events;
  TGame game{events, {HLTAVEC_DATA_DIR, "/nonexistent/HiScore.dat", "/nonexistent/saves.sav", {}}};
  ShippedGame() { game.Create(); }
};

void PlayTick(benchmark::State& state) {
  ShippedGame shipped;
  TGame& game = shipped.game;
  game.KeyPressed(vk::Right);  // any key ends the get-ready wait
  for (auto _ : state) {
    game.TimerFired();
    // A caught hero starts a new game at once, so that every tick is one of play.
    if (!game.Hero.Alive) {
      game.NewGame();
      game.KeyPressed(vk::Right);  // any key ends the get-ready wait
    }
  }
}
BENCHMARK(PlayTick);

void LoadMap(benchmark::State& state) {
  ShippedGame shipped;
  TGame& game = shipped.game;
  for (auto _ : state) game.World.LoadMap(game.Hero, game.Roboti);
}
BENCHMARK(LoadMap);

}  // namespace

BENCHMARK_MAIN();
