// What drawing one tick costs: only what changed against the whole window.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "core/game/Game.h"
#include "tests/support/TestGame.h"
#include "view/GamePainter.h"
#include "view/Startup.h"

namespace {

// A game on the shipped first level in play, with its pictures.
struct PlayingGame {
  test::QuietEvents events;
  TGame game{events, {HLTAVEC_DATA_DIR, "/nonexistent/HiScore.dat", "/nonexistent/saves.sav", {}}};
  TPictures pictures;
  TGamePainter painter{pictures};
  QImage canvas{layout::kWidth, layout::kHeight, QImage::Format_RGB32};

  PlayingGame() {
    const std::filesystem::path data = HLTAVEC_DATA_DIR;
    pictures.LoadDecorations(data);
    pictures.LoadLifeIcon(data / "images" / "Life.bmp");
    pictures.LoadHero(data);
    pictures.LoadRobots(data);
    pictures.LoadTiles(data);
    game.Create();
    game.EndReady();
  }
  // One tick; a caught hero starts again at once, so every tick is one of play.
  void Tick() {
    game.Tick();
    if (!game.Hero.Alive) {
      game.NewGame();
      game.EndReady();
    }
  }
};

void RepaintChanged(benchmark::State& state) {
  PlayingGame play;
  TFrame before = TGamePainter::FrameOf(play.game);
  for (auto _ : state) {
    play.Tick();
    const TFrame after = TGamePainter::FrameOf(play.game);
    const QRegion changed = TGamePainter::Changed(before, after);
    QPainter painter(&play.canvas);
    for (const QRect& rect : changed) play.painter.Paint(painter, play.game, rect);
    before = after;
  }
}
BENCHMARK(RepaintChanged);

void RepaintWhole(benchmark::State& state) {
  PlayingGame play;
  for (auto _ : state) {
    play.Tick();
    QPainter painter(&play.canvas);
    play.painter.Paint(painter, play.game, play.canvas.rect());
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
