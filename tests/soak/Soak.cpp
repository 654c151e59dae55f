// A long game of random input on the shipped levels, on virtual time, with the
// game's promises checked after every step. HLTAVEC_SOAK_SEED and
// HLTAVEC_SOAK_TICKS choose the game; a failure names its tick and leaves a
// script that replays it in the headless runner.
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Hltavec.h"
#include "app/Wokno.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "creatures/Roboti.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

constexpr std::uint64_t kDefaultSeed = 1977;
constexpr std::uint64_t kDefaultTicks = 1'000'000;
constexpr int kMaxStep = 18;  // three steps of six pixels past a cell

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

using Dots = std::bitset<kRows * kCols>;

Dots DotCells() {
  Dots dots;
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const TPole& cell = *World->Cells[row][col];
      dots[std::size_t((row - 1) * kCols + col - 1)] = cell.Tile == kDotTile && !cell.Empty;
    }
  return dots;
}

bool OnBoard(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }

// On its cell, or past it towards a neighbouring cell on the board, along one axis.
std::string HeroPlace() {
  const int dx = Hero->Left() - CellLeft(Hero->Col), dy = Hero->Top() - CellTop(Hero->Row);
  if (!OnBoard(Hero->Row, Hero->Col)) return "the hero stands off the board";
  if (dx != 0 && dy != 0) return "the hero is off both axes of its cell";
  if (std::abs(dx) > kMaxStep || std::abs(dy) > kMaxStep) return "the hero is too far from its cell";
  if (!OnBoard(Hero->Row + Sign(dy), Hero->Col + Sign(dx))) return "the hero is past the edge";
  return "";
}

// Drawn from the cell and the phase: exactly (Phase-1)*6 along its step.
std::string RobotPlace(const TRobot& r) {
  const std::string who = "robot " + r.Name + " ";
  if (!OnBoard(r.Row, r.Col)) return who + "stands off the board";
  if (r.Phase < 1 || r.Phase > 4) return who + "has phase " + std::to_string(r.Phase);
  const int along = (r.Phase - 1) * kRobotStep;
  if (r.Left() != CellLeft(r.Col) + Sign(r.StepX) * along ||
      r.Top() != CellTop(r.Row) + Sign(r.StepY) * along)
    return who + "is not where its cell, step and phase put it";
  if (r.StepX != 0 && r.StepY != 0) return who + "steps on both axes";
  if (!OnBoard(r.Row + Sign(r.StepY), r.Col + Sign(r.StepX))) return who + "heads off the board";
  return "";
}

// What must hold after any step of the game.
std::string Broken() {
  if (std::string why = HeroPlace(); !why.empty()) return why;
  for (int n = 1; n <= 4; ++n)
    if (std::string why = RobotPlace(*Roboti->Robots[n]); !why.empty()) return why;
  const std::size_t dots = DotCells().count();
  if (std::size_t(World->DotsLeft) != dots)
    return "DotsLeft is " + std::to_string(World->DotsLeft) + " with " + std::to_string(dots) +
           " dots on the board";
  return "";
}

class Soak {
 public:
  Soak(std::uint64_t seed, GameFolder& folder) : random_(seed), session_(folder.Path()) {
    session_.Backend().NextLine = [this] { return Answer(); };
    session_.Start();
  }
  ~Soak() { session_.Finish(); }

  // Plays until the tick count or the first broken promise; returns what broke.
  std::string Play(std::uint64_t ticks) {
    for (tick_ = 1; tick_ <= ticks; ++tick_) {
      Act();
      if (!failure_.empty()) return failure_;
      const Dots before = DotCells();
      const std::int32_t score = Hero->Score;
      Run("wait 60");
      if (!failure_.empty()) return failure_;
      if (std::string why = Broken(); !why.empty()) return why;
      const Dots after = DotCells();
      // A map read in this tick refills dots; it follows the last dot eaten.
      const bool newMap = (after & ~before).any();
      if (newMap && World->Level < 0) {
        if (Hero->Score != 0) return "a replayed map kept the score";
      } else {
        const std::size_t eaten = newMap ? before.count() : (before & ~after).count();
        if (std::size_t(Hero->Score - score) != eaten)
          return "the score rose by " + std::to_string(Hero->Score - score) + " for " +
                 std::to_string(eaten) + " dots eaten";
      }
      if (World->Level > 0) levels_.insert(World->Level);
      for (const auto& event : session_.Backend().TakeLog())
        if (event["event"] == "error") return "an error reached the report: " + std::string(event["text"]);
    }
    return "";
  }

  const std::set<int>& Levels() const { return levels_; }
  std::uint64_t Tick() const { return tick_; }

  void WriteScript(const std::string& path, const std::string& header) {
    FlushWait();
    std::ofstream out(path);
    out << header << script_.str() << "dump\n";
  }

 private:
  std::uint64_t Pick(std::uint64_t n) { return random_() % n; }
  bool Chance(std::uint64_t perMillion) { return Pick(1'000'000) < perMillion; }

  // Every line runs through the script parser, as the runner would run it, and
  // goes into the replay script.
  void Run(const std::string& line) {
    if (line == "wait 60") {
      wait_ += 60;
    } else {
      FlushWait();
      script_ << line << '\n';
    }
    try {
      session_.Run({line});
    } catch (const ScriptError& error) {
      failure_ = "the script was refused: " + error.message;
    } catch (const std::exception& error) {
      failure_ = std::string("the game threw: ") + error.what();
    }
    // Inside a window the game may be half way through a step; it is checked after it.
    if (failure_.empty() && answering_ == 0 && line != "wait 60")
      if (std::string why = Broken(); !why.empty()) failure_ = "after '" + line + "': " + why;
  }

  void FlushWait() {
    if (wait_ > 0) script_ << "wait " << wait_ << '\n';
    wait_ = 0;
  }

  void Act() {
    static const char* const kArrows[] = {"LEFT", "UP", "RIGHT", "DOWN"};
    static const char* const kOtherKeys[] = {"SPACE", "ENTER", "ESC", "A", "Z", "7", "F1",
                                             "F2",    "F4",    "F5",  "F12", "TAB", "shift+X"};
    const bool paused = Wokno->Pause1->Caption() != kPauseCaption;
    if (paused) {
      // A pause lasts a while, then the player resumes with the key or a click.
      if (Chance(20'000)) Run(Chance(500'000) ? "key F3" : "click hero");
      return;
    }
    if (Hero->Lives < 0 && !Hero->Alive) {
      // Game over: a new game after a moment.
      if (Chance(50'000)) Run(Chance(500'000) ? "menu Nov1" : "key F2");
      return;
    }
    if (Chance(300)) return Run("menu Nov1");
    if (Chance(400)) return Run("menu Hra" + std::to_string(1 + Pick(4)) + "1");
    if (Chance(300)) return Run("menu Hra" + std::to_string(1 + Pick(4)) + "2");
    if (Chance(100)) return Run(Chance(500'000) ? "menu abulka1" : "menu About1");
    if (Chance(100)) {
      static const char* const kSound[] = {"None1", "PCspeaker1", "SoundBlaster1"};
      return Run(std::string("menu ") + kSound[Pick(3)]);
    }
    if (Chance(200)) return Run("menu Open1");
    if (Chance(1'000)) return Run("key F3");
    if (Chance(300)) {
      if (Chance(500'000)) return Run("click cell " + std::to_string(1 + Pick(16)) + " " +
                                      std::to_string(1 + Pick(24)));
      return Run("click robot " + std::to_string(1 + Pick(4)));
    }
    if (Chance(2'000)) return Run(std::string("key ") + kOtherKeys[Pick(std::size(kOtherKeys))]);
    if (Chance(20'000)) return Run(std::string("key ") + kArrows[Pick(4)]);
    if (std::optional<int> way = TowardsDot(); way && Chance(700'000))
      if (way != lastWay_ || Chance(10'000)) {
        lastWay_ = *way;
        Run(std::string("key ") + kArrows[*way]);
      }
  }

  // The first step of a shortest way to a dot that keeps clear of the robots.
  std::optional<int> TowardsDot() {
    static constexpr int kDRow[] = {0, -1, 0, 1}, kDCol[] = {-1, 0, 1, 0};
    std::array<std::array<bool, kCols + 2>, kRows + 2> danger{};
    for (int n = 1; n <= 4; ++n) {
      const TRobot& r = *Roboti->Robots[n];
      for (int d = 0; d <= 2; ++d) {
        const int row = r.Row + Sign(r.StepY) * d, col = r.Col + Sign(r.StepX) * d;
        if (OnBoard(row, col)) danger[row][col] = true;
      }
    }
    std::array<std::array<int, kCols + 2>, kRows + 2> first;
    for (auto& row : first) row.fill(-1);
    std::deque<std::pair<int, int>> queue;
    const int startRow = Hero->Row, startCol = Hero->Col;
    first[startRow][startCol] = 4;
    queue.emplace_back(startRow, startCol);
    while (!queue.empty()) {
      auto [row, col] = queue.front();
      queue.pop_front();
      const TPole& cell = *World->Cells[row][col];
      if ((row != startRow || col != startCol) && cell.Tile == kDotTile && !cell.Empty)
        return first[row][col];
      for (int way = 0; way < 4; ++way) {
        const int r = row + kDRow[way], c = col + kDCol[way];
        if (!World->IsPassable(r, c) || first[r][c] != -1 || danger[r][c]) continue;
        first[r][c] = first[row][col] == 4 ? way : first[row][col];
        queue.emplace_back(r, c);
      }
    }
    return std::nullopt;
  }

  // Whatever window opens is answered as a player would.
  bool Answer() {
    struct Depth {
      int& depth;
      explicit Depth(int& d) : depth(d) { ++depth; }
      ~Depth() { --depth; }
    } depth(answering_);
    const std::string kind = session_.Backend().TopModal()->Kind;
    if (kind == "Rekord") {
      static const char* const kNames[] = {"Soak", "Žluťák", "Pepa", "Ďábel", "Ω"};
      Run(std::string("type ") + kNames[Pick(std::size(kNames))]);
      Run("ok");
    } else if (kind == "OpenDlg") {
      if (Chance(300'000)) Run("cancel");
      else Run("open maps/level_" + std::to_string(1 + Pick(8)) + ".map");
    } else if (kind == "Message" && Chance(200'000)) {
      Run(Chance(500'000) ? "key SPACE" : "key ENTER");
    } else {
      Run("ok");
    }
    // A refused answer ends the game here rather than asking again forever.
    return failure_.empty();
  }

  std::mt19937_64 random_;
  HeadlessSession session_;
  std::ostringstream script_;
  std::int64_t wait_ = 0;
  std::uint64_t tick_ = 0;
  int lastWay_ = -1;
  int answering_ = 0;
  std::string failure_;
  std::set<int> levels_;
};

TEST(Soak, MillionTicksOfRandomPlayKeepTheGameWhole) {
  const std::uint64_t seed = FromEnvironment("HLTAVEC_SOAK_SEED", kDefaultSeed);
  const std::uint64_t ticks = FromEnvironment("HLTAVEC_SOAK_TICKS", kDefaultTicks);
  const std::string here = fs::current_path().string();

  // The game folder as the build makes it: shipped maps, pictures, sounds and table.
  GameFolder folder;
  const fs::path data = HLTAVEC_DATA_DIR;
  fs::copy(data / "maps", folder.Path() / "maps",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy(data / "sources" / "HiScore.dat", folder.Path() / "sources" / "HiScore.dat",
           fs::copy_options::overwrite_existing);

  Soak soak(seed, folder);
  const std::string why = soak.Play(ticks);
  if (!why.empty()) {
    const std::string script = here + "/soak-" + std::to_string(seed) + ".script";
    soak.WriteScript(script, "# soak seed " + std::to_string(seed) + ", tick " +
                                 std::to_string(soak.Tick()) + ": " + why + "\n");
    FAIL() << "seed " << seed << ", tick " << soak.Tick() << ": " << why
           << "\nreplay: cp -r build/game /tmp/replay && cd /tmp/replay && rm -f "
              "sources/saves.sav && ./hltavec-headless --exe-dir . "
           << script << "\nor: HLTAVEC_SOAK_SEED=" << seed << " HLTAVEC_SOAK_TICKS="
           << soak.Tick() << " hltavec_soak";
  }
  // Every shipped level was played.
  std::size_t shipped = 0;
  for (const auto& entry : fs::directory_iterator(data / "maps")) shipped += entry.path().extension() == ".map";
  if (ticks >= kDefaultTicks) {
    for (int level = 1; level <= int(shipped); ++level)
      EXPECT_TRUE(soak.Levels().count(level)) << "level " << level << " never played";
  }
}

}  // namespace
