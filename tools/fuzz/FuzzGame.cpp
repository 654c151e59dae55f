/*
 * Keeps one headless game alive for a whole fuzzing run and feeds it bytes as key presses and
 * waits. The first call that needs the game or its folder builds the shared state, which copies
 * the data, changes the working directory and starts the session. Relative paths must therefore be
 * resolved before that, as Start does.
 */
#include "tools/fuzz/FuzzGame.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

struct Shared {
  fs::path folder;
  std::unique_ptr<HeadlessSession> session;

  Shared() {
    std::random_device seed;
    folder = fs::temp_directory_path() / ("hltavec-fuzz-" + std::to_string(seed()));
    const fs::path data = HLTAVEC_FUZZ_DATA;
    fs::create_directories(folder / "sources");
    for (const char* part : {"images", "sounds", "maps"})
      fs::copy(data / part, folder / part, fs::copy_options::recursive);
    fs::copy(data / "sources" / "HiScore.dat", folder / "sources" / "HiScore.dat");
    fs::current_path(folder);
    session = std::make_unique<HeadlessSession>(folder);
    session->Run({});
  }
  ~Shared() {
    // The session ends before its folder goes, and the process leaves the folder before deleting
    // it.
    session.reset();
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(folder, ec);
  }
};

Shared& TheShared() {
  static Shared shared;
  return shared;
}

}  // namespace

HeadlessSession& Game() { return *TheShared().session; }

void Start(int* argc, char*** argv) {
  static std::vector<std::string> absolute;
  // argv will point into these strings. Without the reserve a growing vector could move them and
  // leave earlier pointers dangling; being static, they outlive this call.
  absolute.reserve(std::size_t(*argc));
  for (int i = 1; i < *argc; ++i)
    if ((*argv)[i][0] != '-') {
      absolute.push_back(fs::absolute((*argv)[i]).string());
      (*argv)[i] = absolute.back().data();
    }
  Game();
}

const fs::path& Folder() { return TheShared().folder; }

void WriteFile(const fs::path& relative, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(Folder() / relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  if (!out) Fail("cannot write " + relative.string());
}

void NewGame() {
  HeadlessSession& game = Game();
  if (Core().Paused) Core().TogglePause();
  game.Run({"menu Nov1"});
  // The log would grow for the whole run.
  game.TakeLog();
}

void Play(const std::uint8_t* steps, std::size_t count) {
  static const char* const kKeys[] = {"key LEFT", "key UP", "key RIGHT", "key DOWN"};
  HeadlessSession& game = Game();
  // Enough for deaths, level ends and a game over, yet quick per input.
  constexpr std::size_t kMaxSteps = 256;
  for (std::size_t i = 0; i < count && i < kMaxSteps; ++i) {
    // 0 to 127 press an arrow, 128 to 135 the pause key, the rest wait 60 to 480: 136 gives 60,
    // 143 gives 480, 144 gives 60 again.
    const std::uint8_t b = steps[i];
    if (b < 128)
      game.Run({kKeys[b % 4], "wait 60"});
    else if (b < 136)
      game.Run({"key F3"});
    else
      game.Run({"wait " + std::to_string(60 * (1 + (b - 136) % 8))});
  }
  game.TakeLog();
}

void Fail(const std::string& why) {
  std::fprintf(stderr, "broken: %s\n", why.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
