// A replay watched in the real window: it ends on the runner's picture, its
// speeds, pause and step, and leaving it gives back the game as it was.
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <fstream>
#include <functional>

#include "session/replay/ReplayFile.h"
#include "session/replay/ReplayFolder.h"
#include "session/replay/ReplayRecorder.h"
#include "session/replay/StagedReplay.h"
#include "tests/window/WindowTesting.h"
#include "window/Dialogs.h"
#include "window/QtPicture.h"
#include "window/ReplayViewer.h"

namespace {

using namespace test;

// Turns, the table opened and closed while the clock runs, more turns.
const std::vector<std::string> kLines = {
    "menu SoundBlaster1", "wait 40",  "key RIGHT", "wait 610", "key DOWN", "wait 455",
    "menu abulka1",       "wait 130", "ok",        "wait 377", "key LEFT", "wait 290"};

class ReplayWindow : public ::testing::Test, protected WindowParts {
 protected:
  void SetUp() override {
    game_ = StartedGame(folder_, events_, pictures_, sounds_);
    events_.Folders = {false, folder_.Path(), {}};
    OpenShown();
    table_ = folder_.ReadFile(kTableFileName);
    std::string text = ReplayHeaderText({"2026-12-15 06:00:00",
                                         "test",
                                         "cs",
                                         "maps/level_1.map",
                                         std::vector<std::uint8_t>(table_.begin(), table_.end()),
                                         std::nullopt,
                                         {}});
    for (const std::string& line : kLines) text += line + "\n";
    replay_ = folder_.Path() / "played.replay";
    std::ofstream(replay_) << text;
  }

  // Pumps with a wall clock of the test's own, 50 ms a look, until done.
  void PlayToTheEnd(TReplayViewer& viewer) {
    for (int pump = 0; pump < 2000 && !viewer.Ended(); ++pump) viewer.Pump();
    ASSERT_TRUE(viewer.Ended());
  }

  QImage OnScreen() {
    QApplication::sendPostedEvents();
    TCanvas* canvas = window_->Canvas();
    canvas->repaint();
    return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // The runner's picture at the end of the same replay.
  QImage RunnersPicture() {
    std::ifstream in(replay_);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    TStagedReplay staged(text, {folder_.Path(), {}, {}, {}});
    HeadlessSession session(staged.Paths());
    session.Run(staged.Lines());
    return ToQImage(session.Shot()).convertToFormat(QImage::Format_RGB32);
  }

  // A run of two games: kLines, then a new game.
  std::filesystem::path TwoGames() {
    std::ifstream in(replay_);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t header = text.find("menu SoundBlaster1");
    text.insert(header, "# game 1\n");
    text += "wait 3000\n# game 2\nmenu Nov1\nwait 12000\nkey UP\nwait 500\n";
    const std::filesystem::path file = folder_.Path() / "run.replay";
    std::ofstream(file) << text;
    return file;
  }

  // The runner's picture after the first lines of the replay in file, and a
  // wait of more (none for -1).
  QImage RunnersPictureAt(const std::filesystem::path& file, std::size_t lines,
                          std::int64_t more = -1) {
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    TStagedReplay staged(text, {folder_.Path(), {}, {}, {}});
    std::vector<std::string> run(
        staged.Lines().begin(),
        staged.Lines().begin() + std::ptrdiff_t(std::min(lines, staged.Lines().size())));
    if (more >= 0) run.push_back("wait " + std::to_string(more));
    HeadlessSession session(staged.Paths());
    session.Run(run);
    return ToQImage(session.Shot()).convertToFormat(QImage::Format_RGB32);
  }

  TReplayViewer& Watching(const std::filesystem::path& file = {}) {
    window_->Watch(file.empty() ? replay_ : file);
    TReplayViewer* viewer = window_->Viewer();
    EXPECT_NE(viewer, nullptr);
    viewer->WallClock = [this] { return wall_ += 50; };
    return *viewer;
  }

  std::string table_;
  std::filesystem::path replay_;
  std::int64_t wall_ = 0;
};

TEST_F(ReplayWindow, EndsOnTheRunnersPictureAndGivesBackTheGameAsItWas) {
  const fs::path live = folder_.Path() / "live.replay";
  events_.Record(std::make_unique<TReplayRecorder>(
      live, TReplayHeader{"d", "v", "cs", "maps/level_1.map", {}, {}, {}}, *game_,
      events_.Clock().Game()));
  const int left = game_->Hero.Left, top = game_->Hero.Top;
  TReplayViewer& viewer = Watching();
  // The game behind the replay pauses, and the pause is all its replay notes.
  EXPECT_TRUE(game_->Paused);
  PlayToTheEnd(viewer);
  EXPECT_EQ(OnScreen(), RunnersPicture());
  EXPECT_EQ(window_->StateLine().toStdString(),
            "Záznam played skončil · 0:01 / 0:01 · S uložit hru, Esc zpět do hry");

  QTest::keyClick(window_->Canvas(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(window_->Viewer(), nullptr);
  EXPECT_TRUE(game_->Paused);
  EXPECT_EQ(game_->Hero.Left, left);
  EXPECT_EQ(game_->Hero.Top, top);
  QImage own = ToQImage(TPainter().Compose(SceneOf(*game_, pictures_, StripLabels())))
                   .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(OnScreen(), own);
  // Nothing of the player's was written, nor recorded.
  EXPECT_EQ(folder_.ReadFile(kTableFileName), table_);
  EXPECT_FALSE(fs::exists(folder_.Path() / kSavesFileName));
  std::ifstream in(live);
  const std::string recorded{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(recorded.find("key RIGHT"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("menu Pause1"), std::string::npos) << recorded;
}

TEST_F(ReplayWindow, SpeedsPauseAndStep) {
  TReplayViewer& viewer = Watching();
  struct {
    int key;
    std::int64_t perLook;  // virtual ms a 50 ms look of the wall clock lets pass
  } speeds[] = {{Qt::Key_1, 25}, {Qt::Key_2, 50}, {Qt::Key_3, 100}, {Qt::Key_4, 200}};
  viewer.Pump();  // the first look: from the start
  for (const auto& speed : speeds) {
    QTest::keyClick(window_->Canvas(), speed.key);
    const std::int64_t before = viewer.Now();
    viewer.Pump();
    EXPECT_EQ(viewer.Now() - before, speed.perLook) << speed.key;
  }
  QTest::keyClick(window_->Canvas(), Qt::Key_Space);
  EXPECT_TRUE(viewer.Paused());
  const std::int64_t paused = viewer.Now();
  for (int look = 0; look < 5; ++look) viewer.Pump();
  EXPECT_EQ(viewer.Now(), paused);
  EXPECT_NE(window_->StateLine().indexOf("pozastaven"), -1);
  // A step goes to the clock's next event and no further.
  for (int step = 0; step < 3; ++step) {
    const auto due = viewer.NextEvent();
    ASSERT_TRUE(due);
    QTest::keyClick(window_->Canvas(), Qt::Key_Right);
    EXPECT_EQ(viewer.Now(), *due);
  }
}

// The table's entry that was played in a replay has a Přehrát button, which
// closes the table and plays the replay from the game that made the entry (or
// from the start when the index does not say).
TEST_F(ReplayWindow, TheTablePlaysTheReplayOfAnEntryFromItsGame) {
  const fs::path replays = ReplaysFolder(events_.Folders);
  fs::create_directories(replays);
  fs::copy_file(TwoGames(), replays / "best.replay");
  const std::size_t game2 = 7 + 1 + kLines.size() + 1;
  for (const int game : {0, 2}) {
    SCOPED_TRACE(game);
    const std::string name = game_->Table.jmena()[0];
    NoteTableEntry(ReplayIndexFile(game_->Paths()), name, std::stoi(game_->Table.score()[0]),
                   replays / "best.replay", game);
    bool offered = false;
    WhenModal([&](QWidget* modal) {
      auto* table = qobject_cast<TTableDialog*>(modal);
      ASSERT_NE(table, nullptr);
      ASSERT_NE(table->Play(0), nullptr);
      EXPECT_EQ(table->Play(1), nullptr);
      offered = true;
      table->Play(0)->click();
    });
    window_->Action("abulka1")->trigger();
    ASSERT_TRUE(offered);
    QApplication::processEvents();
    ASSERT_NE(window_->Viewer(), nullptr);
    EXPECT_TRUE(game_->Paused);
    // The line names the replay once it is paused.
    QTest::keyClick(window_->Canvas(), Qt::Key_Space);
    EXPECT_NE(window_->StateLine().indexOf("Záznam best"), -1)
        << window_->StateLine().toStdString();
    EXPECT_NE(window_->StateLine().indexOf(game == 2 ? "0:04 / 0:17" : "0:00 / 0:17"), -1)
        << window_->StateLine().toStdString();
    if (game == 2) {
      // Just before the game, or as it has begun at once.
      const QImage shown = OnScreen();
      EXPECT_TRUE(shown == RunnersPictureAt(replays / "best.replay", game2) ||
                  shown == RunnersPictureAt(replays / "best.replay", game2 + 2));
    }
    QTest::keyClick(window_->Canvas(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(window_->Viewer(), nullptr);
  }
}

// Esc, or Quit, while the replay's game waits in one of its windows (the
// table): the replay goes once that window has closed, and then the game is
// given back, or quits.
TEST_F(ReplayWindow, LeavingFromInsideAReplaysWindow) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "Quit" : "Esc");
    TReplayViewer& viewer = Watching();
    // The wall clock goes on in the window's loops, the replay's own included.
    viewer.WallClock = [this] { return wall_; };
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [this] { wall_ += 20; });
    clock.start(1);
    bool inside = false;
    std::function<void()> leave = [&] {
      if (!window_->Viewer() || !window_->Viewer()->Busy()) return QTimer::singleShot(1, leave);
      inside = true;
      if (quit)
        window_->Action("Konec1")->trigger();
      else
        QTest::keyClick(window_->Canvas(), Qt::Key_Escape);
    };
    QTimer::singleShot(0, leave);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->Viewer(); }, 20000));
    EXPECT_TRUE(inside);
    EXPECT_EQ(window_->Viewer(), nullptr);
    EXPECT_TRUE(game_->Paused);
    QTest::qWait(20);
    EXPECT_EQ(events_.QuitAsked(), quit);
  }
}

// The line says where the replay is, and PgDn, Shift+→ and End jump ahead at
// once, each landing on the runner's picture at that place.
TEST_F(ReplayWindow, JumpsAheadLandOnTheRunnersPicture) {
  const std::filesystem::path run = TwoGames();
  TReplayViewer& viewer = Watching(run);
  EXPECT_NE(window_->StateLine().indexOf("0:00 / 0:17"), -1) << window_->StateLine().toStdString();
  // The header's seven lines, kLines and the first game's last wait come before game 2.
  const std::size_t game2 = 7 + 1 + kLines.size() + 1;
  QTest::keyClick(window_->Canvas(), Qt::Key_PageDown);
  EXPECT_EQ(OnScreen(), RunnersPictureAt(run, game2));
  EXPECT_NE(window_->StateLine().indexOf("0:04 / 0:17"), -1) << window_->StateLine().toStdString();
  // Ten seconds on: 10 s into game 2's first wait of 12 s.
  QTest::keyClick(window_->Canvas(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(OnScreen(), RunnersPictureAt(run, game2 + 2, 10000));
  EXPECT_NE(window_->StateLine().indexOf("0:14 / 0:17"), -1) << window_->StateLine().toStdString();
  EXPECT_NE(RunnersPictureAt(run, game2), RunnersPictureAt(run, game2 + 2, 10000)) << "a jump";
  QTest::keyClick(window_->Canvas(), Qt::Key_End);
  EXPECT_TRUE(viewer.Ended());
  EXPECT_EQ(OnScreen(), RunnersPictureAt(run, SIZE_MAX));
  EXPECT_NE(window_->StateLine().indexOf("0:17 / 0:17"), -1) << window_->StateLine().toStdString();
}

// S saves the game being watched as a replay of its own, where the player says.
TEST_F(ReplayWindow, SavesTheGameBeingWatched) {
  const std::filesystem::path run = TwoGames();
  Watching(run);
  QTest::keyClick(window_->Canvas(), Qt::Key_PageDown);
  const std::filesystem::path saved = folder_.Path() / "second.replay";
  WhenModal([&](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->selectedFiles().value(0).endsWith("run-2.replay"))
        << files->selectedFiles().value(0).toStdString();
    files->selectFile(QString::fromStdString(saved.string()));
    static_cast<QDialog*>(files)->accept();
  });
  QTest::keyClick(window_->Canvas(), Qt::Key_S);
  ASSERT_TRUE(fs::exists(saved));
  std::ifstream in(saved);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(IsReplay(text));
  EXPECT_NE(text.find("# game 1\nmenu SoundBlaster1\nmenu Nov1\nwait 12000\n"), std::string::npos)
      << text;
  EXPECT_TRUE(window_->Viewer()->Paused());
  EXPECT_NE(window_->StateLine().indexOf("Hra 2 uložena jako záznam second.replay"), -1)
      << window_->StateLine().toStdString();
}

TEST_F(ReplayWindow, AReplayThatCannotBePlayedIsRefusedWithItsReason) {
  std::ofstream(folder_.Path() / "foreign.replay") << "key LEFT\n";
  std::ofstream(folder_.Path() / "nomap.replay")
      << ReplayHeaderText({"d", "v", "cs", "maps/level_7.map", {}, {}, {}});
  // The game stays as it was, as on the page: only a replay that plays pauses it.
  const bool paused = game_->Paused;
  for (const char* file : {"foreign.replay", "nomap.replay", "missing.replay"}) {
    QString said;
    WhenModal([&](QWidget* box) {
      said = static_cast<QMessageBox*>(box)->text();
      static_cast<QMessageBox*>(box)->accept();
    });
    window_->Watch(folder_.Path() / file);
    EXPECT_EQ(window_->Viewer(), nullptr);
    EXPECT_TRUE(said.startsWith(QString("Záznam %1 nelze přehrát: ").arg(file)))
        << said.toStdString();
    EXPECT_EQ(game_->Paused, paused);
  }
}

}  // namespace
