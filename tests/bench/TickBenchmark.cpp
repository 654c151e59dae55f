// What one play tick and one map read cost, on a shipped level.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "app/Hltavec.h"
#include "app/Wokno.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "tests/support/TestGame.h"

namespace {

void CopyShippedMaps(const test::GameFolder& folder) {
  std::filesystem::copy(
      std::filesystem::path(HLTAVEC_DATA_DIR) / "maps", folder.Path() / "maps",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void PlayTick(benchmark::State& state) {
  test::GameFolder folder;
  CopyShippedMaps(folder);
  HeadlessSession session(folder.Path());
  session.Run({"wait 5000"});
  for (auto _ : state) {
    World->Tick(nullptr);
    // A caught hero starts a new game at once, so that every tick is one of play.
    if (!Hero->Alive) {
      Wokno->Nov1Click(nullptr);
      World->EndReady(nullptr);
    }
  }
  session.Finish();
}
BENCHMARK(PlayTick);

void LoadMap(benchmark::State& state) {
  test::GameFolder folder;
  CopyShippedMaps(folder);
  HeadlessSession session(folder.Path());
  session.Run({});
  for (auto _ : state) World->LoadMap();
  session.Finish();
}
BENCHMARK(LoadMap);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
