// A long game of random input on the shipped levels, on virtual time, with the
// game's promises checked after every step. HLTAVEC_SOAK_SEED and
// HLTAVEC_SOAK_TICKS choose the game; a failure names its tick and leaves a
// script that replays it in the headless runner.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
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
#include <utility>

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
      const TPole& cell = Core().World.Cells[row][col];
      dots[std::size_t((row - 1) * kCols + col - 1)] = cell.Tile == kDotTile && !cell.Empty;
    }
  return dots;
}

bool OnBoard(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }

// On its cell, or past it towards a neighbouring cell on the board, along one axis.
std::string HeroPlace() {
  const int dx = Core().Hero.Left - CellLeft(Core().Hero.Col),
            dy = Core().Hero.Top - CellTop(Core().Hero.Row);
  if (!OnBoard(Core().Hero.Row, Core().Hero.Col)) return "the hero stands off the board";
  if (dx != 0 && dy != 0) return "the hero is off both axes of its cell";
  if (std::abs(dx) > kMaxStep || std::abs(dy) > kMaxStep)
    return "the hero is too far from its cell";
  if (!OnBoard(Core().Hero.Row + Sign(dy), Core().Hero.Col + Sign(dx)))
    return "the hero is past the edge";
  return "";
}

// Drawn from the cell and the phase: exactly (Phase-1)*6 along its step.
std::string RobotPlace(const TRobot& r) {
  const std::string who = "robot " + r.Name + " ";
  if (!OnBoard(r.Row, r.Col)) return who + "stands off the board";
  if (r.Phase < 1 || r.Phase > 4) return who + "has phase " + std::to_string(r.Phase);
  const int along = (r.Phase - 1) * kRobotStep;
  if (r.Left != CellLeft(r.Col) + Sign(r.StepX) * along ||
      r.Top != CellTop(r.Row) + Sign(r.StepY) * along)
    return who + "is not where its cell, step and phase put it";
  if (r.StepX != 0 && r.StepY != 0) return who + "steps on both axes";
  if (!OnBoard(r.Row + Sign(r.StepY), r.Col + Sign(r.StepX))) return who + "heads off the board";
  return "";
}

// What must hold after any step of the game; dots are the board's dot cells.
std::string Broken(const Dots& dots) {
  if (std::string why = HeroPlace(); !why.empty()) return why;
  for (int n = 1; n <= 4; ++n)
    if (std::string why = RobotPlace(Core().Roboti.Robots[n]); !why.empty()) return why;
  if (std::size_t(Core().World.DotsLeft) != dots.count())
    return "DotsLeft is " + std::to_string(Core().World.DotsLeft) + " with " +
           std::to_string(dots.count()) + " dots on the board";
  return "";
}

class Soak {
 public:
  Soak(std::uint64_t seed, GameFolder& folder, int shipped)
      : random_(seed), session_(folder.Path()), shipped_(shipped) {
    SetCurrent(&session_);
    session_.NextLine = [this] { return Answer(); };
    session_.Start();
    dots_ = DotCells();
  }

  ~Soak() { SetCurrent(nullptr); }

  // Plays until the tick count or the first broken promise; returns what broke.
  std::string Play(std::uint64_t ticks) {
    for (tick_ = 1; tick_ <= ticks; ++tick_) {
      Act();
      if (!failure_.empty()) return failure_;
      const Dots before = dots_;
      const std::int32_t score = Core().Hero.Score;
      Run("wait 60");
      if (!failure_.empty()) return failure_;
      if (std::string why = CheckNow(); !why.empty()) return why;
      const Dots& after = dots_;
      // A map read in this tick refills dots; it follows the last dot eaten.
      const bool newMap = (after & ~before).any();
      if (newMap && Core().World.Level < 0) {
        if (Core().Hero.Score != 0) return "a replayed map kept the score";
      } else {
        const std::size_t eaten = newMap ? before.count() : (before & ~after).count();
        if (std::size_t(Core().Hero.Score - score) != eaten)
          return "the score rose by " + std::to_string(Core().Hero.Score - score) + " for " +
                 std::to_string(eaten) + " dots eaten";
      }
      // A shipped map is played when the level flow reaches it or the player opens it.
      if (Core().World.Timer.Enabled())
        played_.insert(fs::path(Core().World.MapFile).filename().string());
      levelChanges_ += newMap;
      if (Core().Hero.Score != score) lastEaten_ = tick_;
      for (const auto& event : session_.TakeLog()) {
        const std::string text = event.value("text", "");
        if (event["event"] == "error") return "an error reached the report: " + text;
        if (text.find("poškozený") != std::string::npos)
          return "the game refused its own save: " + text;
      }
    }
    return "";
  }

  const std::set<std::string>& Played() const { return played_; }
  int LevelChanges() const { return levelChanges_; }
  std::uint64_t Tick() const { return tick_; }
  nlohmann::ordered_json State() { return session_.Dump(); }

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
    const bool tick = line == "wait 60";
    if (!tick) {
      FlushWait();
      // A window that opened during a tick is answered by the lines after it.
      if (std::exchange(tickUnwritten_, false)) script_ << "wait 60\n";
      script_ << line << '\n';
    }
    tickUnwritten_ = tick;
    const std::int64_t before = session_.Now();
    try {
      session_.Run({line});
    } catch (const ScriptError& error) {
      failure_ = "the script was refused: " + error.message;
    } catch (const std::exception& error) {
      failure_ = std::string("the game threw: ") + error.what();
    }
    if (std::exchange(tickUnwritten_, false)) {
      // Ticks join into one wait unless a sleep or a tone held the time: a longer
      // wait would then end elsewhere.
      if (session_.Now() - before == 60) {
        wait_ += 60;
      } else {
        FlushWait();
        script_ << line << '\n';
      }
    }
    // Inside a window the game may be half way through a step; it is checked after it.
    if (failure_.empty() && answering_ == 0 && line != "wait 60")
      if (std::string why = CheckNow(); !why.empty()) failure_ = "after '" + line + "': " + why;
  }

  // The board is read once a step; the last reading starts the next tick.
  std::string CheckNow() {
    dots_ = DotCells();
    return Broken(dots_);
  }

  void FlushWait() {
    if (wait_ > 0) script_ << "wait " << wait_ << '\n';
    wait_ = 0;
  }

  void Act() {
    static const char* const kArrows[] = {"LEFT", "UP", "RIGHT", "DOWN"};
    static const char* const kOtherKeys[] = {"SPACE", "ENTER", "ESC", "A",   "Z",      "7",
                                             "F1",    "F5",    "F12", "TAB", "shift+X"};
    const bool paused = Core().Paused;
    if (paused) {
      // A pause lasts a while, then the player resumes with the key or a click.
      if (Chance(20'000)) Run(Chance(500'000) ? "key F3" : "click hero");
      return;
    }
    // The player keeps two checkpoints in slots 3 and 4, taken in turn when the
    // game has moved on and no robot is near, on the furthest level yet. Most
    // deaths and most lost games go back to the newer one; one that keeps being
    // lost is given up for the one before it.
    if (!Core().Hero.Alive) {
      if (!dying_) {
        dying_ = true;
        if (latest_ && Chance(850'000)) return LoadCheckpoint();
      }
      if (Core().Hero.Lives < 0 && Chance(50'000)) {
        if (latest_ && Chance(900'000))
          LoadCheckpoint();
        else
          Run(Chance(500'000) ? "menu Nov1" : "key F2");
      }
      return;
    }
    dying_ = false;
    const bool movedOn =
        Core().Hero.Score > checkpointScore_ || Core().World.Level > checkpointLevel_ || !latest_;
    if (movedOn && Core().World.Level >= checkpointLevel_ &&
        Core().World.Timer.Interval() == kPlayInterval && tick_ >= checkpointTick_ + 100 &&
        NoRobotNear()) {
      checkpointTick_ = tick_;
      checkpointLevel_ = Core().World.Level;
      checkpointScore_ = Core().Hero.Score;
      loads_ = 0;
      older_ = latest_;
      latest_ = latest_ == 4 ? 3 : 4;
      return Run("menu Hra" + std::to_string(latest_) + "1");
    }
    // Rare enough that a level can be cleared between two of them.
    if (Chance(10)) return Run("menu Nov1");
    if (Chance(200)) return Run("menu Hra" + std::to_string(1 + Pick(2)) + "1");
    if (Chance(60)) return Run("menu Hra" + std::to_string(1 + Pick(4)) + "2");
    if (Chance(40)) return Run(Chance(500'000) ? "menu abulka1" : "menu About1");
    if (Chance(40)) {
      static const char* const kSound[] = {"None1", "PCspeaker1", "SoundBlaster1"};
      return Run(std::string("menu ") + kSound[Pick(3)]);
    }
    if (Chance(30)) return Run("menu Open1");
    if (Chance(500)) return Run("key F3");
    if (Chance(200)) {
      if (Chance(500'000))
        return Run("click cell " + std::to_string(1 + Pick(16)) + " " +
                   std::to_string(1 + Pick(24)));
      return Run("click robot " + std::to_string(1 + Pick(4)));
    }
    if (Chance(600)) return Run(std::string("key ") + kOtherKeys[Pick(std::size(kOtherKeys))]);
    // The short cuts for a new game and for opening a map.
    if (Chance(10)) return Run(Chance(500'000) ? "key F2" : "key F4");
    if (Chance(10'000)) return Run(std::string("key ") + kArrows[Pick(4)]);
    // A key counts at the next cell, so the way is chosen just before it.
    if (Core().Hero.Phase != 4 && Core().Hero.StepX + Core().Hero.StepY != 0 &&
        Core().World.Timer.Interval() == kPlayInterval)
      return;
    if (std::optional<int> way = Steer(); way && Core().Hero.LastKey != TKey(37 + *way))
      Run(std::string("key ") + kArrows[*way]);
  }

  using Grid = std::array<std::array<int, kCols + 2>, kRows + 2>;
  static constexpr int kDRow[] = {0, -1, 0, 1}, kDCol[] = {-1, 0, 1, 0};
  static constexpr int kHorizon = 24;  // how many cells ahead the robots are followed
  using Path = std::array<std::pair<int, int>, kHorizon + 1>;

  // Where each robot will be, cell by cell, by the rule it moves by: straight on,
  // and when blocked a turn towards the hero's column or row.
  static std::array<Path, 4> RobotPaths() {
    std::array<Path, 4> paths;
    for (int n = 1; n <= 4; ++n) {
      const TRobot& robot = Core().Roboti.Robots[n];
      int row = robot.Row, col = robot.Col, dr = Sign(robot.StepY), dc = Sign(robot.StepX);
      bool vertical = robot.Direction == kUp || robot.Direction == kDown;
      Path& path = paths[std::size_t(n - 1)];
      path[0] = {row, col};
      for (int t = 1; t <= kHorizon; ++t) {
        if ((dr == 0 && dc == 0) || !Core().World.IsPassable(row + dr, col + dc)) {
          const int d = vertical ? col - Core().Hero.Col : row - Core().Hero.Row;
          const int sign = d < 0 || (d == 0 && robot.TurnBias == 1) ? 1 : -1;
          dr = vertical ? 0 : sign;
          dc = vertical ? sign : 0;
          vertical = !vertical;
          if (!Core().World.IsPassable(row + dr, col + dc)) dr = dc = 0;
        }
        row += dr;
        col += dc;
        path[std::size_t(t)] = {row, col};
      }
    }
    return paths;
  }

  // No robot is at or next to the cell when the hero gets there, t cells from now,
  // nor comes from it just then.
  static bool Clear(const std::array<Path, 4>& paths, int row, int col, int t) {
    for (const Path& path : paths) {
      const auto at = [&](int k) { return path[std::size_t(std::clamp(k, 0, kHorizon))]; };
      const auto [r, c] = at(t);
      // Robots catch across a corner too.
      if (std::max(std::abs(r - row), std::abs(c - col)) <= (t > kHorizon ? 2 : 1)) return false;
      if (at(t - 1) == std::pair{row, col} || at(t + 1) == std::pair{row, col}) return false;
    }
    return true;
  }

  // A walk from the start over the cells that are clear when the hero gets there:
  // the first step of the shortest way to a dot, and, when the whole room is
  // asked for, how many cells it reaches.
  static std::pair<std::optional<int>, int> Walk(const std::array<Path, 4>* paths, int startRow,
                                                 int startCol, int away,
                                                 const std::array<int, 4>& order,
                                                 bool wholeRoom = false) {
    Grid steps, first;
    for (auto& row : steps) row.fill(-1);
    steps[startRow][startCol] = away;
    std::deque<std::pair<int, int>> queue{{startRow, startCol}};
    int reached = 0;
    std::optional<int> toDot;
    while (!queue.empty()) {
      auto [row, col] = queue.front();
      queue.pop_front();
      ++reached;
      const TPole& cell = Core().World.Cells[row][col];
      if (!toDot && steps[row][col] > away && cell.Tile == kDotTile && !cell.Empty) {
        toDot = first[row][col];
        if (!wholeRoom) break;
      }
      for (int way : order) {
        const int r = row + kDRow[way], c = col + kDCol[way];
        if (!Core().World.IsPassable(r, c) || steps[r][c] != -1) continue;
        if (paths && !Clear(*paths, r, c, steps[row][col] + 1)) continue;
        steps[r][c] = steps[row][col] + 1;
        first[r][c] = steps[row][col] == away ? way : first[row][col];
        queue.emplace_back(r, c);
      }
    }
    return {toDot, reached};
  }

  void LoadCheckpoint() {
    if (++loads_ > 6) {
      latest_ = std::exchange(older_, 0);
      loads_ = 0;
      if (!latest_) return Run("menu Nov1");
    }
    loaded_ = tick_;
    lastEaten_ = tick_ - 200;
    // The game is the same each time it is loaded; a few random turns first
    // keep it from ending the same way again.
    explore_ = int(Pick(8));
    Run("menu Hra" + std::to_string(latest_) + "2");
  }

  static bool NoRobotNear() {
    for (int n = 1; n <= 4; ++n)
      if (std::abs(Core().Roboti.Robots[n].Row - Core().Hero.Row) +
              std::abs(Core().Roboti.Robots[n].Col - Core().Hero.Col) <
          5)
        return false;
    return true;
  }

  // A player who eats and keeps out of the robots' way.
  std::optional<int> Steer() {
    // A key turns the hero at the cell it is heading to, so the way starts there.
    const int startRow = Core().Hero.Row + Sign(Core().Hero.StepY),
              startCol = Core().Hero.Col + Sign(Core().Hero.StepX);
    if (!Core().World.IsPassable(startRow, startCol)) return std::nullopt;
    // Ways of the same length are taken in a random order, so that a game loaded
    // again does not walk into the same end.
    std::array<int, 4> order = {0, 1, 2, 3};
    std::shuffle(order.begin(), order.end(), random_);
    if (explore_ > 0) {
      --explore_;
      for (int way : order)
        if (Core().World.IsPassable(startRow + kDRow[way], startCol + kDCol[way])) return way;
    }
    // Robots that keep circling the last dots are braved after a while.
    if (tick_ > lastEaten_ + 400) return Walk(nullptr, startRow, startCol, 0, order).first;
    const std::array<Path, 4> paths = RobotPaths();
    if (auto way = Walk(&paths, startRow, startCol, 0, order).first) return way;
    // No dot to be had safely: the way with the most room to run.
    std::optional<int> best;
    int bestRoom = -1;
    for (int way : order) {
      const int r = startRow + kDRow[way], c = startCol + kDCol[way];
      if (!Core().World.IsPassable(r, c)) continue;
      const int room = Clear(paths, r, c, 1) ? Walk(&paths, r, c, 1, order, true).second : 0;
      if (room > bestRoom) {
        bestRoom = room;
        best = way;
      }
    }
    return best;
  }

  // Whatever window opens is answered as a player would.
  bool Answer() {
    struct Depth {
      int& depth;
      explicit Depth(int& d) : depth(d) { ++depth; }
      ~Depth() { --depth; }
    } depth(answering_);
    const std::string kind = session_.TopModal()->Kind;
    if (kind == "Rekord") {
      static const char* const kNames[] = {"Soak", "Žluťák", "Pepa", "Ďábel", "Ω"};
      Run(std::string("type ") + kNames[Pick(std::size(kNames))]);
      Run("ok");
    } else if (kind == "OpenDlg") {
      if (Chance(300'000))
        Run("cancel");
      else
        Run("open maps/level_" + std::to_string(1 + opened_++ % shipped_) + ".map");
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
  Dots dots_;
  std::int64_t wait_ = 0;       // ticks not yet written into the script
  bool tickUnwritten_ = false;  // the tick running now
  std::uint64_t tick_ = 0;
  int answering_ = 0;
  std::string failure_;
  std::set<std::string> played_;
  int levelChanges_ = 0;  // maps read as the last dot was eaten
  int shipped_;
  int opened_ = 0;
  int latest_ = 0, older_ = 0;  // the slots of the checkpoints, 0 for none
  std::uint64_t checkpointTick_ = 0;
  std::int32_t checkpointScore_ = 0;
  int loads_ = 0;            // of the newer checkpoint since it was taken
  int checkpointLevel_ = 1;  // never a level behind the one kept
  std::uint64_t loaded_ = 0;
  std::uint64_t lastEaten_ = 0;
  bool dying_ = false;
  int explore_ = 0;
};

// A game folder as the build makes it: the shipped maps, pictures, sounds and table.
void ShipData(const fs::path& dir) {
  const fs::path data = HLTAVEC_DATA_DIR;
  for (const char* part : {"images", "maps", "sounds", "sources"})
    fs::copy(data / part, dir / part,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::set<std::string> ShippedMaps() {
  std::set<std::string> maps;
  for (const auto& entry : fs::directory_iterator(fs::path(HLTAVEC_DATA_DIR) / "maps"))
    if (entry.path().extension() == ".map") maps.insert(entry.path().filename().string());
  return maps;
}

TEST(Soak, MillionTicksOfRandomPlayKeepTheGameWhole) {
  const std::uint64_t seed = FromEnvironment("HLTAVEC_SOAK_SEED", kDefaultSeed);
  const std::uint64_t ticks = FromEnvironment("HLTAVEC_SOAK_TICKS", kDefaultTicks);
  const std::string here = fs::current_path().string();
  GameFolder folder;
  ShipData(folder.Path());
  const std::set<std::string> shipped = ShippedMaps();
  Soak soak(seed, folder, int(shipped.size()));
  const std::string why = soak.Play(ticks);
  // The game as a script, for comparing two builds' dumps (tools/dumps/compare.sh).
  if (const char* keep = std::getenv("HLTAVEC_SOAK_SCRIPT"); keep && *keep)
    soak.WriteScript(keep, "# soak seed " + std::to_string(seed) + "\n");
  if (!why.empty()) {
    const std::string script = here + "/soak-" + std::to_string(seed) + ".script";
    soak.WriteScript(script, "# soak seed " + std::to_string(seed) + ", tick " +
                                 std::to_string(soak.Tick()) + ": " + why + "\n");
    FAIL() << "seed " << seed << ", tick " << soak.Tick() << ": " << why
           << "\nreplay: cp -r build/game /tmp/replay && cd /tmp/replay && rm -f "
              "sources/saves.sav && ./hltavec-headless --exe-dir . "
           << script << "\nor: HLTAVEC_SOAK_SEED=" << seed << " HLTAVEC_SOAK_TICKS=" << soak.Tick()
           << " hltavec_soak --gtest_filter=Soak.*";
  }
  // Every shipped map was played, and the game went to the next map many times.
  if (ticks >= kDefaultTicks) {
    for (const std::string& map : shipped)
      EXPECT_TRUE(soak.Played().count(map)) << map << " never played";
    EXPECT_GE(soak.LevelChanges(), 20);
  }
}

// The script a failure leaves behind plays the same game in the runner.
TEST(Soak, ItsScriptReplaysTheSameGameInTheRunner) {
  GameFolder folder;
  ShipData(folder.Path());
  Soak soak(FromEnvironment("HLTAVEC_SOAK_SEED", kDefaultSeed), folder, int(ShippedMaps().size()));
  ASSERT_EQ(soak.Play(100'000), "");
  auto state = soak.State();
  const fs::path replay = folder.Path() / "replay";
  fs::create_directories(replay);
  ShipData(replay);
  soak.WriteScript((replay / "soak.script").string(), "");

  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(replay.string()));
  process.start(HLTAVEC_HEADLESS,
                {"--exe-dir", QString::fromStdString(replay.string()), "soak.script"});
  ASSERT_TRUE(process.waitForFinished(120000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const std::string out = process.readAllStandardOutput().toStdString();
  auto replayed = nlohmann::ordered_json::parse(out.substr(out.rfind('\n', out.size() - 2) + 1));
  for (auto* json : {&state, &replayed}) {
    json->erase("log");
    (*json)["world"].erase("MapFile");  // the folders differ
  }
  EXPECT_EQ(replayed, state);
}

}  // namespace
