#include "tests/support/TestGame.h"

#include <fstream>
#include <sstream>

#include "session/RunScriptOrReplay.h"
#include "view/Language.h"

namespace test {

GameFolder::GameFolder() {
  const fs::path data = HLTAVEC_DATA_DIR;
  fs::copy(data / "images", Path() / "images", fs::copy_options::recursive);
  fs::copy(data / "sounds", Path() / "sounds", fs::copy_options::recursive);
  WriteFile("sources/HiScore.dat", DefaultTable());
  oldCwd_ = fs::current_path();
  fs::current_path(Path());
}

// This body runs before the TempFolder destructor, so the process has left the folder when it is
// deleted.
GameFolder::~GameFolder() { fs::current_path(oldCwd_); }

void GameFolder::Remove(const fs::path& relative) { fs::remove_all(Path() / relative); }

TRunnerOutcome PlayAsTheRunner(const fs::path& gameFolder, const fs::path& file) {
  const TLanguage before = Language();
  std::ifstream input(file);
  std::ostringstream out, err;
  TRunnerOutcome outcome;
  outcome.exitCode = RunScriptOrReplay(gameFolder, input, std::nullopt, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  SetLanguage(before);
  return outcome;
}

namespace {
HeadlessSession* current = nullptr;
}

TGame& Core() { return current->Game(); }

void SetCurrent(HeadlessSession* session) { current = session; }

Game::Game(const std::vector<std::vector<std::string>>& levels, bool start) {
  for (std::size_t i = 0; i < levels.size(); ++i) folder_.WriteMap(int(i + 1), levels[i]);
  session_ = std::make_unique<HeadlessSession>(folder_.Path());
  current = session_.get();
  if (start) Start();
}

Game::~Game() {
  // A session set later by SetCurrent stays current.
  if (current == session_.get()) current = nullptr;
  session_.reset();
}

nlohmann::ordered_json Game::Run(const std::vector<std::string>& lines) {
  // Comparing counts keeps an older dump from passing for this run's; without a new one the result
  // is JSON null.
  const std::size_t before = session_->Dumps().size();
  session_->Run(lines);
  if (session_->Dumps().size() > before) return session_->Dumps().back();
  return nullptr;
}

nlohmann::ordered_json Game::Dump() { return Run({"dump"}); }

void Game::Ticks(int count) {
  for (int i = 0; i < count; ++i) session_->Run({"wait 60"});
}

}  // namespace test
