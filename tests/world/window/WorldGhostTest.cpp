// The window's ghost against a real server: the main board's best hero is
// drawn where it stood at the same game time since the level began; the
// player's own best until it has come, and when the board is empty or the
// server cannot be reached.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <chrono>
#include <fstream>
#include <sstream>

#include "picture/Painter.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/StagedReplay.h"
#include "session/script/Session.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/world/ServerFixture.h"
#include "view/Language.h"
#include "view/Startup.h"
#include "window/Canvas.h"
#include "window/MainWindow.h"
#include "window/QtPicture.h"
#include "window/WindowEvents.h"
#include "window/WorldGhost.h"
#include "world/Outbox.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The window's events run until done, for at most 30 s.
bool Until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!done() && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Where the runner's hero of replay stands at game time at, its level begun at 0.
TGhostStand RunnerStand(const std::string& replay, const TGamePaths& paths, std::int64_t at) {
  TStagedReplay staged(replay, paths);
  HeadlessSession session(staged.Paths());
  session.Run({});
  for (const std::string& line : staged.Lines()) {
    if (session.Now() >= at) break;
    if (line.rfind("wait ", 0) == 0)
      session.Wait(std::min<std::int64_t>(std::stoll(line.substr(5)), at - session.Now()));
    else
      session.Run({line});
  }
  const THltavec& hero = session.Game().Hero;
  return {hero.Left, hero.Top, hero.Picture};
}

// The player's folder: the table, whose best is the player's own game (the
// hero leaving to the left), and its replay; the shipped maps and pictures.
struct TPlayer {
  explicit TPlayer(const char* name)
      : folder(fs::temp_directory_path() /
               ("hltavec_world_ghost_" + std::string(name) + "_" + std::to_string(::getpid()))) {
    fs::current_path(HLTAVEC_GAME_DIR);
    fs::remove_all(folder);
    fs::create_directories(folder / "sources");
    fs::create_directories(folder / "replays");
    fs::create_directories(folder / "server");
    fs::create_directories(folder / "stopped");
    std::string table;
    for (int place = 1; place <= 10; ++place)
      table += "Hrac" + std::to_string(place) + "\r\n" + std::to_string(110 - place * 10) + "\r\n";
    std::ofstream(folder / "sources" / "HiScore.dat", std::ios::binary) << table;
    own = ReplayHeaderText({"2027-01-01 00:00:00",
                            "test",
                            "cs",
                            "maps/level_1.map",
                            std::vector<std::uint8_t>(table.begin(), table.end()),
                            std::nullopt,
                            {}}) +
          "# game 1\nwait 3\nkey LEFT\nwait 4000\n";
    std::ofstream(folder / "replays" / "own.replay", std::ios::binary) << own;
    std::ofstream(folder / "sources" / "replays.idx", std::ios::binary)
        << "100\tHrac1\town.replay\t1\n";
    paths = {
        HLTAVEC_GAME_DIR, folder / "sources" / "HiScore.dat", folder / "sources" / "saves.sav", {}};
  }
  fs::path folder;
  std::string own;
  TGamePaths paths;
};

// The window with the setting on, taking part, racing what url's main board has.
struct TRacingWindow {
  TRacingWindow(TPlayer& player, const std::string& url)
      : store((player.folder / "hltavec.conf").c_str(), QSettings::IniFormat),
        ghost(url, player.paths, store) {
    store.setValue("window/raceGhost", true);
    store.setValue("world/send", true);
    events.Folders = {false, player.folder, {}};
    game = std::make_unique<TGame>(events, player.paths);
    events.Attach(*game);
    StartGame(*game, pictures, sounds);
    window = std::make_unique<TMainWindow>(*game, pictures, events, TWindowOptions{&store, 1});
    // Game time is the test's: the game waits in its get-ready wait, the ghost walks on.
    events.Clock().Stop();
    window->Canvas()->InputTime = [this] { return now; };
    ghost.Came = [this] {
      ++came;
      window->RetakeGhost();
    };
    window->RaceWorldBest([this](const std::string& board) { return ghost.Track(board); });
  }
  // What the canvas shows at game time since the level began.
  QImage ShownAt(std::int64_t since) {
    now = game->Clock().Restarted() + since;
    window->Canvas()->Sync(true);
    return window->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  QImage ComposedWith(const TGhostStand& ghost) {
    return ToQImage(TPainter().Compose(SceneOf(*game, pictures, StripLabels(), ghost)))
        .convertToFormat(QImage::Format_RGB32);
  }

  QSettings store;
  TPictures pictures;
  TSounds sounds;
  TWindowEvents events{pictures, sounds};
  std::unique_ptr<TGame> game;
  std::unique_ptr<TMainWindow> window;
  TWorldGhost ghost;
  std::int64_t now = 0;
  int came = 0;
};

constexpr std::int64_t kTimes[] = {300, 1500, 3000};

TEST(WorldGhostTest, TheMainBoardsBestIsRacedOnceItHasCome) {
  TPlayer player("best");
  test::TServerProcess server(player.folder / "server", {});
  ASSERT_TRUE(server.Started()) << server.Stderr();
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port());
  const std::string best = test::ServerFixture("main_game.replay");
  {
    TOutbox outbox(player.folder / "outbox");
    outbox.Put(best, "Eva", TWorldKey::LoadOrMake(player.folder / "key"));
    const auto http = WorldHttp(url);
    ASSERT_EQ(outbox.SendDue(*http), 1);
    auto client = server.Client();
    ASSERT_EQ(test::WaitForJudgement(client, outbox.LastGame(nullptr).Game)["status"], "verified");
  }
  TRacingWindow raced(player, url);
  // Never waiting for the network: the player's own best meanwhile.
  EXPECT_EQ(raced.ShownAt(kTimes[0]),
            raced.ComposedWith(RunnerStand(player.own, player.paths, kTimes[0])));
  ASSERT_TRUE(Until([&] { return raced.came > 0; }));
  for (const std::int64_t since : kTimes) {
    SCOPED_TRACE(since);
    const TGhostStand stand = RunnerStand(best, player.paths, since);
    ASSERT_NE(stand, RunnerStand(player.own, player.paths, since)) << "the two ghosts differ";
    EXPECT_EQ(raced.ShownAt(since), raced.ComposedWith(stand));
  }
  // The player says no to the world table: their own best again.
  raced.store.setValue("world/send", false);
  raced.window->RetakeGhost();
  EXPECT_EQ(raced.ShownAt(kTimes[1]),
            raced.ComposedWith(RunnerStand(player.own, player.paths, kTimes[1])));
}

TEST(WorldGhostTest, AnEmptyBoardOrNoServerLeavesThePlayersOwnBest) {
  TPlayer player("own");
  test::TServerProcess empty(player.folder / "server", {});
  ASSERT_TRUE(empty.Started()) << empty.Stderr();
  std::string down;
  {
    test::TServerProcess stopped(player.folder / "stopped", {});
    ASSERT_TRUE(stopped.Started()) << stopped.Stderr();
    down = "http://127.0.0.1:" + std::to_string(stopped.Port());
    ASSERT_EQ(stopped.Terminate(), 0);
  }
  const struct {
    const char* what;
    std::string url;
    bool answers;
  } cases[] = {
      {"an empty board", "http://127.0.0.1:" + std::to_string(empty.Port()), true},
      {"the server down", down, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TRacingWindow raced(player, c.url);
    raced.ShownAt(0);
    if (c.answers) {
      ASSERT_TRUE(Until([&] { return raced.came > 0; }));
    }
    for (const std::int64_t since : kTimes)
      EXPECT_EQ(raced.ShownAt(since),
                raced.ComposedWith(RunnerStand(player.own, player.paths, since)))
          << since;
  }
}

}  // namespace
