#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/server/support/ServerProcess.h"
#include "tests/world/ServerFixture.h"
#include "world/Outbox.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using test::ServerFixture;

fs::path FreshFolder(const char* name) {
  const fs::path folder = fs::temp_directory_path() / ("hltavec_world_server_" + std::string(name) +
                                                       "_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "server");
  return folder;
}

std::string Url(int port) { return "http://127.0.0.1:" + std::to_string(port); }

// The last game's status once the server judged it, polled for at most 30 s.
TWorldStatus Judged(const TOutbox& outbox, IWorldHttp& http) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  TWorldStatus status = outbox.LastGame(&http);
  while (status.State == TWorldStatus::Checking && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
    status = outbox.LastGame(&http);
  }
  return status;
}

TEST(WorldServerTest, AFinishedGameIsSentAndShowsItsPlace) {
  const fs::path folder = FreshFolder("ranked");
  test::TServerProcess server(folder / "server", {});
  ASSERT_TRUE(server.Started()) << server.Stderr();
  const TWorldKey key = TWorldKey::LoadOrMake(folder / "key");
  TOutbox outbox(folder / "outbox");
  outbox.Put(ServerFixture("main_game.replay"), "Šárka", key);
  const auto http = WorldHttp(Url(server.Port()));
  ASSERT_TRUE(http);
  ASSERT_EQ(outbox.SendDue(*http), 1);
  const TWorldStatus status = Judged(outbox, *http);
  ASSERT_EQ(status.State, TWorldStatus::Ranked) << status.Reason;
  EXPECT_EQ(status.Board, "main");
  EXPECT_EQ(status.Rank, 1);
  EXPECT_EQ(status.Total, 1);
}

TEST(WorldServerTest, AGameFinishedWhileTheServerIsDownIsSentOnceWhenItIsBack) {
  const fs::path folder = FreshFolder("offline");
  int port = 0;
  {
    test::TServerProcess first(folder / "server", {});
    ASSERT_TRUE(first.Started()) << first.Stderr();
    port = first.Port();
    ASSERT_EQ(first.Terminate(), 0);
  }
  {
    // The program, with no server to reach: the game waits in the outbox.
    const TWorldKey key = TWorldKey::LoadOrMake(folder / "key");
    TOutbox outbox(folder / "outbox");
    outbox.Put(ServerFixture("main_game.replay"), "Eva", key);
    const auto http = WorldHttp(Url(port));
    EXPECT_EQ(outbox.SendDue(*http), 0);
    EXPECT_EQ(outbox.Waiting(), 1u);
    EXPECT_EQ(outbox.LastGame(http.get()).State, TWorldStatus::Waiting);
  }
  // The program started again, the server too.
  test::TServerProcess server(folder / "server", {"--listen", "127.0.0.1:" + std::to_string(port)});
  ASSERT_TRUE(server.Started()) << server.Stderr();
  TOutbox outbox(folder / "outbox");
  const auto http = WorldHttp(Url(port));
  ASSERT_EQ(outbox.SendDue(*http), 1);
  EXPECT_EQ(outbox.SendDue(*http), 0);
  const TWorldStatus status = Judged(outbox, *http);
  ASSERT_EQ(status.State, TWorldStatus::Ranked) << status.Reason;
  EXPECT_EQ(status.Rank, 1);
  EXPECT_EQ(status.Total, 1);
  auto client = server.Client();
  const auto board = test::GetJson(client, "/api/v1/boards/main");
  ASSERT_EQ(board["entries"].size(), 1u);
  EXPECT_EQ(board["entries"][0]["name"], "Eva");
}

TEST(WorldServerTest, ARefusedGameSaysWhy) {
  const fs::path folder = FreshFolder("refused");
  test::TServerProcess server(folder / "server", {});
  ASSERT_TRUE(server.Started()) << server.Stderr();
  const TWorldKey key = TWorldKey::LoadOrMake(folder / "key");
  const auto http = WorldHttp(Url(server.Port()));
  TOutbox outbox(folder / "outbox");
  // A game that loads a saved one: taken, played back, refused with its reason.
  std::ifstream in(
      fs::path(HLTAVEC_SERVER_FIXTURES) / ".." / "judge" / "replays" / "load_inside.replay",
      std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_FALSE(text.str().empty());
  outbox.Put(text.str(), "Eva", key);
  ASSERT_EQ(outbox.SendDue(*http), 1);
  const TWorldStatus status = Judged(outbox, *http);
  ASSERT_EQ(status.State, TWorldStatus::Refused);
  EXPECT_NE(status.Reason.find("loads a saved game"), std::string::npos) << status.Reason;
  EXPECT_NE(StatusText(status).find(status.Reason), std::string::npos);
}

}  // namespace
