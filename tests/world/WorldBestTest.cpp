// The world table's best as the ghost races it: the board's first entry, its
// published replay played into a track; nothing of a server that cannot be
// reached, and no track (never a crash or a hang) of answers that make no sense.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "app/GameFolders.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/world/ServerFixture.h"
#include "world/Outbox.h"
#include "world/WorldBest.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using test::ServerFixture;

// The shipped game's maps; its pictures beside it, as the window has them.
TGamePaths GamePaths() {
  fs::current_path(HLTAVEC_GAME_DIR);
  return PathsIn(LocateGameFolders(HLTAVEC_GAME_DIR));
}

// Answers in turn, and what was asked.
class TScriptedHttp : public IWorldHttp {
 public:
  std::deque<THttpAnswer> Answers;
  std::vector<std::string> Asked;
  THttpAnswer Post(const std::string& path, const std::string&) override { return Get(path); }
  THttpAnswer Get(const std::string& path) override {
    Asked.push_back(path);
    if (Answers.empty()) return {};
    THttpAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};

THttpAnswer BoardOf(const std::string& game) {
  return {200,
          R"({"board": "main", "entries": [{"rank": 1, "name": "Eva", "score": 25, "game": ")" +
              game + R"(", "date": "2027-01-01T00:00:00Z"}], "total": 1})"};
}

TEST(WorldBestTest, TheBoardsFirstEntryIsPlayedIntoATrackAndKept) {
  const fs::path folder =
      fs::temp_directory_path() / ("hltavec_world_best_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "server");
  test::TServerProcess server(folder / "server", {});
  ASSERT_TRUE(server.Started()) << server.Stderr();
  const auto http = WorldHttp("http://127.0.0.1:" + std::to_string(server.Port()));
  ASSERT_TRUE(http);
  const TGamePaths paths = GamePaths();

  const auto empty = FetchBoardBest(*http, "main", paths, nullptr);
  ASSERT_TRUE(empty) << "an empty board is an answer";
  EXPECT_EQ(empty->Game, "");
  EXPECT_FALSE(empty->Track);

  TOutbox outbox(folder / "outbox");
  outbox.Put(ServerFixture("main_game.replay"), "Eva", TWorldKey::LoadOrMake(folder / "key"));
  ASSERT_EQ(outbox.SendDue(*http), 1);
  auto client = server.Client();
  const std::string game = outbox.LastGame(nullptr).Game;
  ASSERT_EQ(test::WaitForJudgement(client, game)["status"], "verified");

  const auto best = FetchBoardBest(*http, "main", paths, nullptr);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->Game, game);
  ASSERT_TRUE(best->Track);
  EXPECT_EQ(best->Track->Levels,
            GhostTrackOfReplay(ServerFixture("main_game.replay"), paths).Levels);
  EXPECT_FALSE(FetchBoardBest(*http, "map-" + std::string(64, '0'), paths, nullptr)->Track)
      << "another board";

  ASSERT_EQ(server.Terminate(), 0);
  EXPECT_FALSE(FetchBoardBest(*http, "main", paths, &*best)) << "the server is down";
}

TEST(WorldBestTest, TheSameBestIsNotFetchedAgain) {
  TScriptedHttp http;
  http.Answers = {BoardOf("abc123")};
  const TBoardBest known{"abc123", TGhostTrack{{{"level_1.map", {}, 5}}}};
  const auto best = FetchBoardBest(http, "main", GamePaths(), &known);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->Track->Levels, known.Track->Levels);
  EXPECT_EQ(http.Asked, std::vector<std::string>{"/api/v1/boards/main?limit=1"});
}

TEST(WorldBestTest, AnswersThatMakeNoSenseGiveNoTrack) {
  const std::string header = ServerFixture("main_game.replay")
                                 .substr(0, ServerFixture("main_game.replay").find("# game 1"));
  const struct {
    const char* what;
    std::deque<THttpAnswer> answers;
    bool answered;  // an answer of the server's, a best with no track
  } cases[] = {
      {"no server", {}, false},
      {"the board fails", {{500, "oops"}}, false},
      {"not JSON", {{200, "<html>"}}, false},
      {"no entries", {{200, R"({"entries": "many"})"}}, false},
      {"an entry with no id", {{200, R"({"entries": [{"game": 7}]})"}}, false},
      {"an id that is a path", {BoardOf("../../etc/passwd")}, false},
      {"the replay unreachable", {BoardOf("abc"), {}}, false},
      {"the replay gone", {BoardOf("abc"), {404, "{}"}}, true},
      {"a damaged replay", {BoardOf("abc"), {200, "# Hltavec replay 1\nnonsense\n"}}, true},
      {"a replay that is no replay", {BoardOf("abc"), {200, "\x89PNG\r\n"}}, true},
      {"a replay taking a shot", {BoardOf("abc"), {200, header + "# game 1\nshot x.png\n"}}, true},
      {"a replay too large",
       {BoardOf("abc"), {200, header + std::string(kLargestGhostReplay, '#')}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedHttp http;
    http.Answers = c.answers;
    const auto best = FetchBoardBest(http, "main", GamePaths(), nullptr);
    EXPECT_EQ(best.has_value(), c.answered);
    if (best) {
      EXPECT_FALSE(best->Track);
    }
  }
}

// A hostile replay of six days' wait is followed only so far, the name entry
// of its record waiting through it included.
TEST(WorldBestTest, AReplayOfEndlessWaitsEnds) {
  const std::string replay = ServerFixture("main_game.replay");
  const std::string endless =
      replay.substr(0, replay.find("# game 1")) + "# game 1\nwait 1\nkey RIGHT\nwait 518400000\n";
  TScriptedHttp http;
  http.Answers = {BoardOf("abc"), {200, endless}};
  const auto best = FetchBoardBest(http, "main", GamePaths(), nullptr);
  ASSERT_TRUE(best);
  ASSERT_TRUE(best->Track);
  EXPECT_LE(best->Track->Levels.back().End, kLongestGhost);
}

}  // namespace
