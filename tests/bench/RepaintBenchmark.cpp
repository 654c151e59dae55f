// What drawing one tick costs: only what changed against the whole window.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "core/game/Game.h"
#include "picture/Painter.h"
#include "tests/support/TestGame.h"
#include "view/Language.h"
#include "view/Startup.h"

namespace {

// A game on the shipped first level in play, with its pictures.
struct PlayingGame {
  test::QuietEvents events;
  TGame game{events, {HLTAVEC_DATA_DIR, "/nonexistent/HiScore.dat", "/nonexistent/saves.sav", {}}};
  TPictures pictures;
  TPainter painter;
  TImage canvas{layout::kWidth, layout::kHeight};

  PlayingGame() {
    const std::filesystem::path data = HLTAVEC_DATA_DIR;
    pictures.LoadDecorations(data);
    pictures.LoadLifeIcon(data / "images" / "Life.bmp");
    pictures.LoadHero(data);
    pictures.LoadRobots(data);
    pictures.LoadTiles(data);
    game.Create();
    game.KeyPressed(vk::Right);  // any key ends the get-ready wait
  }
  // One tick; a caught hero starts again at once, so every tick is one of play.
  void Tick() {
    game.TimerFired();
    if (!game.Hero.Alive) {
      game.NewGame();
      game.KeyPressed(vk::Right);  // any key ends the get-ready wait
    }
  }
};

void RepaintChanged(benchmark::State& state) {
  PlayingGame play;
  const TStripLabels labels = StripLabels();
  TFrame before = FrameOf(play.game, labels);
  for (auto _ : state) {
    play.Tick();
    const TFrame after = FrameOf(play.game, labels);
    const TScene scene = SceneOf(play.game, play.pictures, labels);
    for (const TRect& rect : Changed(before, after)) play.painter.Paint(play.canvas, scene, rect);
    before = after;
  }
}
BENCHMARK(RepaintChanged);

void RepaintWhole(benchmark::State& state) {
  PlayingGame play;
  for (auto _ : state) {
    play.Tick();
    play.painter.Paint(play.canvas, SceneOf(play.game, play.pictures, StripLabels()),
                       play.canvas.Rect());
  }
}
BENCHMARK(RepaintWhole);

}  // namespace

int main(int argc, char** argv) {
  // Text is drawn with fonts, which need a GUI application; no display is used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
