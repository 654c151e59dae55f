#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Menu.h"
#include "session/script/Session.h"
#include "tests/support/CoreGame.h"
#include "tests/support/Maps.h"
#include "tests/support/TestFiles.h"

namespace test {

namespace fs = std::filesystem;

// A game folder of one test's own: the shipped pictures and sounds, a known
// high-score table, the maps the test writes; the working directory is set to
// it while it exists.
class GameFolder : public TempFolder {
 public:
  GameFolder();
  ~GameFolder();

  void Remove(const fs::path& relative);

 private:
  fs::path oldCwd_;
};

// What the runner's program prints and returns for a script or replay file,
// played as it plays them (RunScriptOrReplay) but in the test's own process;
// the language set before is set again after.
struct TRunnerOutcome {
  int exitCode = 0;
  std::string out, err;
};
TRunnerOutcome PlayAsTheRunner(const fs::path& gameFolder, const fs::path& file);

// The game of the test's Game, whose rules the test checks directly.
TGame& Core();
// Makes a session of the test's own the one Core() answers for; nullptr undoes it.
void SetCurrent(HeadlessSession* session);
// The pause item's caption as the menu shows it.
inline std::string PauseCaption() { return MenuCaption(*FindMenuItem("Pause1"), Core()).Czech(); }

// A game started in a folder of its own.
class Game {
 public:
  // Level maps from 1 on; no maps leaves level 1 missing.
  explicit Game(const std::vector<std::vector<std::string>>& levels = {}, bool start = true);
  ~Game();

  GameFolder& Folder() { return folder_; }
  HeadlessSession& Session() { return *session_; }
  void Start() { session_->Run({}); }
  // Runs script lines; returns the last dump they made, if any.
  nlohmann::ordered_json Run(const std::vector<std::string>& lines);
  nlohmann::ordered_json Dump();
  // One play tick after another.
  void Ticks(int count);

 private:
  GameFolder folder_;
  std::unique_ptr<HeadlessSession> session_;
};

}  // namespace test
