// Replays from anyone, made to do harm (tests/hostile_replays/cases.tsv): the
// runner refuses each with the line at fault before anything is played, or
// plays it inside its own staging folder; no file of the game folder, of the
// player's home or of the temporary folder changes, and whatever a replay
// says ends at once.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "session/replay/ReplayFile.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

const fs::path kCases = HLTAVEC_HOSTILE_REPLAYS;

struct THostile {
  std::string File;
  int Exit = 0;
  int Line = 0;  // the line the refusal names; 0 for none
  std::string Says;
};

std::vector<THostile> Cases() {
  std::vector<THostile> cases;
  std::ifstream table(kCases / "cases.tsv");
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    THostile c;
    std::string exit, number;
    std::getline(fields, c.File, '\t');
    std::getline(fields, exit, '\t');
    std::getline(fields, number, '\t');
    std::getline(fields, c.Says);
    c.Exit = std::stoi(exit);
    c.Line = std::stoi(number);
    cases.push_back(c);
  }
  return cases;
}

// Every file and folder under the roots, with what each file holds.
std::map<std::string, std::string> Snapshot(const std::vector<fs::path>& roots) {
  std::map<std::string, std::string> files;
  for (const fs::path& root : roots)
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string name = entry.path().string();
      files[name] = entry.is_symlink()        ? "link " + fs::read_symlink(entry.path()).string()
                    : entry.is_regular_file() ? ReadBytes(entry.path())
                                              : "folder";
    }
  return files;
}

struct TRun {
  int exitCode = -1;
  std::string out, err;
};

// The runner in the game folder, with a home and a temporary folder of the
// test's own.
TRun Play(const GameFolder& game, const TempFolder& elsewhere, const fs::path& replay,
          const QStringList& extra = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", QString::fromStdString((elsewhere.Path() / "home").string()));
  environment.insert("TMPDIR", QString::fromStdString((elsewhere.Path() / "tmp").string()));
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(QString::fromStdString(game.Path().string()));
  process.start(HLTAVEC_HEADLESS,
                QStringList{"--exe-dir", QString::fromStdString(game.Path().string())}
                    << extra << QString::fromStdString(replay.string()));
  // Whatever a replay says ends at once: a hanging one fails here.
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

class HostileReplay : public ::testing::Test {
 protected:
  HostileReplay() {
    game.WriteMap(1, kBox);
    fs::create_directories(elsewhere.Path() / "home/.config");
    fs::create_directories(elsewhere.Path() / "tmp");
    elsewhere.WriteFile("home/.config/mine.txt", "the player's own");
  }
  // Plays it and checks that nothing outside its staging folder changed, the
  // places its lines name included.
  TRun PlayUnchanged(const fs::path& replay, const QStringList& extra = {}) {
    const std::vector<fs::path> named = {
        "/x", "/tmp/planted.png", game.Path() / "../../planted.png", game.Path() / "../mine.map"};
    std::map<fs::path, bool> there;
    for (const fs::path& file : named) there[file] = fs::exists(file);
    const auto before = Snapshot({game.Path(), elsewhere.Path()});
    const TRun run = Play(game, elsewhere, replay, extra);
    EXPECT_EQ(Snapshot({game.Path(), elsewhere.Path()}), before) << replay;
    for (const fs::path& file : named) EXPECT_EQ(fs::exists(file), there[file]) << file;
    return run;
  }
  GameFolder game;
  TempFolder elsewhere;
};

TEST_F(HostileReplay, EachIsRefusedWithItsLineOrPlaysWithinItsFolder) {
  const std::vector<THostile> cases = Cases();
  ASSERT_GE(cases.size(), 15u);
  for (const THostile& c : cases) {
    SCOPED_TRACE(c.File);
    const TRun run = PlayUnchanged(kCases / c.File);
    EXPECT_EQ(run.exitCode, c.Exit) << run.err;
    if (c.Exit != 2) continue;
    const std::string said = "cannot play the replay: " +
                             (c.Line ? "line " + std::to_string(c.Line) + ": " : std::string());
    EXPECT_EQ(run.err.rfind(said, 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.Says), std::string::npos) << run.err;
    // Refused before anything was played: no dump was printed.
    EXPECT_EQ(run.out, "");
  }
}

// On standard input a replay is a replay too, refused the same; a script's
// first line still runs first.
TEST_F(HostileReplay, OneOnStandardInputIsRefusedAsFromAFile) {
  auto piped = [&](const std::string& text) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(game.Path().string()));
    process.start(HLTAVEC_HEADLESS,
                  {"--exe-dir", QString::fromStdString(game.Path().string()), "-"});
    process.write(text.data(), qint64(text.size()));
    process.closeWriteChannel();
    process.waitForFinished(20000);
    return TRun{process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
  };
  const std::string before = game.ReadFile("sources/HiScore.dat");
  const TRun replay = piped(ReadBytes(kCases / "shot_table.replay"));
  EXPECT_EQ(replay.exitCode, 2);
  EXPECT_EQ(replay.err.rfind("cannot play the replay: line 13: ", 0), 0u) << replay.err;
  EXPECT_EQ(game.ReadFile("sources/HiScore.dat"), before);
  const TRun script = piped("wait 7\ndump\n");
  EXPECT_EQ(script.exitCode, 0) << script.err;
  EXPECT_NE(script.out.find("{\"time\":7,"), std::string::npos) << script.out;
}

// A file larger than the window would read is refused unread, as the window refuses it.
TEST_F(HostileReplay, OneLargerThanTheCapIsRefusedUnread) {
  const fs::path huge = elsewhere.Path() / "huge.replay";
  { std::ofstream(huge) << kReplayMark << "\n# language: cs\n"; }
  fs::resize_file(huge, kReplayFileCap + 1);
  const TRun run = PlayUnchanged(huge);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("cannot play the replay: it is larger than 64 MB"), std::string::npos)
      << run.err;
}

// A runner killed while it played leaves its staging folder; the next one
// removes it, and keeps those of runners still alive and what is not its own.
TEST_F(HostileReplay, StagingFoldersOfDeadRunnersGo) {
  const fs::path tmp = elsewhere.Path() / "tmp";
  QProcess sleeper;
  sleeper.start("sleep", {"30"});
  ASSERT_TRUE(sleeper.waitForStarted());
  const std::string alive = "hltavec-replay-" + std::to_string(sleeper.processId()) + "-aB3dE9";
  QProcess gone;
  gone.start("sleep", {"30"});
  ASSERT_TRUE(gone.waitForStarted());
  const std::string dead = "hltavec-replay-" + std::to_string(gone.processId()) + "-Zz9yX8";
  gone.kill();
  ASSERT_TRUE(gone.waitForFinished());
  for (const std::string& name :
       {alive, dead, std::string("hltavec-replay-notmine"), std::string("other-99999999-abcdef")})
    fs::create_directories(tmp / name / "sources");
  elsewhere.WriteFile("tmp/" + dead + "/sources/HiScore.dat", "left");
  Play(game, elsewhere, kCases / "map_slash.replay");
  sleeper.kill();
  sleeper.waitForFinished();
  EXPECT_TRUE(fs::exists(tmp / alive));
  EXPECT_FALSE(fs::exists(tmp / dead));
  EXPECT_TRUE(fs::exists(tmp / "hltavec-replay-notmine"));
  EXPECT_TRUE(fs::exists(tmp / "other-99999999-abcdef"));
}

// --shot writes the picture at the end, as a last shot line does, before the
// windows still open close; a replay, which may not shoot, can be shot so.
TEST_F(HostileReplay, ShotAtTheEndIsTheLastShotLinesPicture) {
  const std::string lines = "wait 300\nkey RIGHT\nwait 700\nmenu abulka1\n";
  game.WriteFile("script", lines + "shot line.png\n");
  ASSERT_EQ(Play(game, elsewhere, game.Path() / "script", {"--shot", "end.png"}).exitCode, 0);
  const QImage line(QString::fromStdString((game.Path() / "line.png").string()));
  const QImage end(QString::fromStdString((game.Path() / "end.png").string()));
  ASSERT_FALSE(end.isNull());
  EXPECT_EQ(end.size(), QSize(600, 440));
  EXPECT_EQ(end, line);
  const std::string table = DefaultTable();
  TReplayHeader header{"d",
                       "v",
                       "cs",
                       "maps/level_1.map",
                       std::vector<std::uint8_t>(table.begin(), table.end()),
                       std::nullopt,
                       {}};
  game.WriteFile("game.replay", ReplayHeaderText(header) + lines);
  const TRun replay = Play(game, elsewhere, game.Path() / "game.replay", {"--shot", "replay.png"});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(QImage(QString::fromStdString((game.Path() / "replay.png").string())), line);
  // A replay from the window ends with the Quit: the picture is the one it ends on.
  game.WriteFile("quit.replay",
                 ReplayHeaderText(header) + lines + "ok\nmenu Konec1\n# final score: 0\n");
  ASSERT_EQ(Play(game, elsewhere, game.Path() / "quit.replay", {"--shot", "quit.png"}).exitCode, 0);
  EXPECT_FALSE(QImage(QString::fromStdString((game.Path() / "quit.png").string())).isNull());
  // A shot that cannot be written is a bad command line.
  const TRun unwritable = Play(game, elsewhere, game.Path() / "script", {"--shot", "/no/x/y.png"});
  EXPECT_EQ(unwritable.exitCode, 2);
  EXPECT_NE(unwritable.err.find("cannot write the shot '/no/x/y.png'"), std::string::npos);
}

}  // namespace
