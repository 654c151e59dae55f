#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QWidget>
#include <fstream>

#include "app/GameFolders.h"
#include "tests/server/support/ServerProcess.h"
#include "view/Language.h"
#include "window/WorldClient.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The window's events run until the state line says what the predicate waits
// for, for at most 30 s; the last text it said.
std::string StatusUntil(std::string& last, const std::function<bool(const std::string&)>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!done(last) && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return last;
}

struct TWorldWindow {
  explicit TWorldWindow(const char* name)
      : folder(fs::temp_directory_path() /
               ("hltavec_world_client_" + std::string(name) + "_" + std::to_string(::getpid()))) {
    // As the window does: its pictures and maps beside it.
    fs::current_path(HLTAVEC_GAME_DIR);
    fs::remove_all(folder);
    fs::create_directories(folder / "server");
    fs::create_directories(folder / "player");
    store.emplace((folder / "settings.ini").c_str(), QSettings::IniFormat);
    // Asked and answered already.
    store->setValue("world/send", true);
    store->setValue("world/name", "Eva");
  }
  fs::path folder;
  std::optional<QSettings> store;
  QWidget window;
};

// A window's client on a server of its own that is up, and what its state
// line said last.
struct TClientOnServer {
  explicit TClientOnServer(const char* name)
      : player(name),
        server(player.folder / "server", {}),
        client(&player.window, *player.store, "http://127.0.0.1:" + std::to_string(server.Port()),
               player.folder / "player") {
    client.Status = [this](const std::string& text) { status = text; };
  }
  TWorldWindow player;
  test::TServerProcess server;
  TWorldClient client;
  std::string status;
};

TEST(WorldClientTest, AGameEndedInTheWindowIsSentAndItsPlaceShown) {
  SetLanguage(TLanguage::English);
  TClientOnServer on("ranked");
  ASSERT_TRUE(on.server.Started()) << on.server.Stderr();
  auto& [player, server, client, status] = on;
  const GameFolders folders = LocateGameFolders(HLTAVEC_GAME_DIR);
  client.GameEnded(fs::path(HLTAVEC_SERVER_FIXTURES) / "main_game.replay", 1, PathsIn(folders));
  EXPECT_EQ(StatusUntil(status,
                        [](const std::string& text) {
                          return text.starts_with("Sent to the world table: ");
                        }),
            "Sent to the world table: 1st of 1");
  EXPECT_FALSE(client.OwnGame().empty());
  EXPECT_TRUE(fs::exists(player.folder / "player" / "world-key"));
  SetLanguage(TLanguage::Czech);
}

// A game that ends while the last one is being sent waits for no other game
// to end, nor for the next run: it goes once that sending is done.
TEST(WorldClientTest, AGameEndedWhileAnotherIsSentIsSentAfterIt) {
  SetLanguage(TLanguage::English);
  TClientOnServer on("two");
  ASSERT_TRUE(on.server.Started()) << on.server.Stderr();
  auto& [player, server, client, status] = on;
  const GameFolders folders = LocateGameFolders(HLTAVEC_GAME_DIR);
  for (const char* replay : {"main_game.replay", "window_game.replay"})
    client.GameEnded(fs::path(HLTAVEC_SERVER_FIXTURES) / replay, 1, PathsIn(folders));
  const fs::path outbox = player.folder / "player" / "world-outbox";
  const auto count = [](const fs::path& folder) {
    std::error_code error;
    return std::distance(fs::directory_iterator(folder, error), fs::directory_iterator());
  };
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while ((count(outbox / "sent") < 2 || count(outbox / "pending") > 0) &&
         std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(count(outbox / "sent"), 2);
  EXPECT_EQ(count(outbox / "pending"), 0);
  SetLanguage(TLanguage::Czech);
}

TEST(WorldClientTest, AGameLeftWaitingIsSentByTheNextRunOfTheWindow) {
  SetLanguage(TLanguage::English);
  TWorldWindow player("restart");
  const GameFolders folders = LocateGameFolders(HLTAVEC_GAME_DIR);
  int port = 0;
  {
    test::TServerProcess first(player.folder / "server", {});
    ASSERT_TRUE(first.Started()) << first.Stderr();
    port = first.Port();
    ASSERT_EQ(first.Terminate(), 0);
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  {
    TWorldClient client(&player.window, *player.store, url, player.folder / "player");
    std::string status;
    client.Status = [&status](const std::string& text) { status = text; };
    client.GameEnded(fs::path(HLTAVEC_SERVER_FIXTURES) / "main_game.replay", 1, PathsIn(folders));
    EXPECT_EQ(status, "World table: waiting to be sent");
  }
  test::TServerProcess server(player.folder / "server",
                              {"--listen", "127.0.0.1:" + std::to_string(port)});
  ASSERT_TRUE(server.Started()) << server.Stderr();
  TWorldClient client(&player.window, *player.store, url, player.folder / "player");
  std::string status;
  client.Status = [&status](const std::string& text) { status = text; };
  EXPECT_EQ(StatusUntil(status,
                        [](const std::string& text) {
                          return text.starts_with("Sent to the world table: ");
                        }),
            "Sent to the world table: 1st of 1");
  auto http = server.Client();
  EXPECT_EQ(test::GetJson(http, "/api/v1/boards/main")["total"], 1);
  SetLanguage(TLanguage::Czech);
}

}  // namespace
