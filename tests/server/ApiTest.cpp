#include <gtest/gtest.h>
#include <signal.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "server/store/Store.h"
#include "tests/server/support/PgTestDatabase.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/support/TestFiles.h"

namespace {

using nlohmann::json;
using test::SubmissionBody;
using test::TPlayer;
using test::TServerProcess;

std::string Fixture(const std::string& name) {
  return test::ReadBytes(std::filesystem::path(HLTAVEC_SERVER_FIXTURES) / name);
}

// The same game as another replay: another date in its header, the same inputs.
std::string Replayed(const std::string& replay, int n) {
  constexpr std::string_view kDate = "# date: ";
  const std::size_t at = replay.find(kDate), end = replay.find('\n', at);
  return replay.substr(0, at) + std::string(kDate) + "2027-01-01 00:00:" + std::to_string(10 + n) +
         replay.substr(end);
}

struct TPosted {
  int Status = -1;
  json Body;
  std::string RetryAfter;
};

TPosted Post(httplib::Client& client, const std::string& body) {
  const auto res = client.Post("/api/v1/games", body, "application/json");
  if (!res) return {};
  return {res->status, json::parse(res->body, nullptr, false),
          res->get_header_value("Retry-After")};
}

std::string SubmitAndWait(httplib::Client& client, const std::string& replay, const TPlayer& p,
                          const std::string& name = "Hráč") {
  const TPosted posted = Post(client, SubmissionBody(replay, name, p));
  EXPECT_EQ(posted.Status, 201) << posted.Body;
  const std::string id = posted.Body.value("id", "");
  EXPECT_NE(test::WaitForJudgement(client, id).value("status", ""), "queued");
  return id;
}

// What the runner makes of a replay: the hero's score once it has played
// (before the window is closed, when the player closed it).
std::optional<long> RunnerScore(const std::string& replay, const std::filesystem::path& folder) {
  const auto file = folder / "played.replay";
  const std::size_t quit = replay.find("\nmenu Konec1\n");
  test::WriteBytes(file, quit == std::string::npos
                             ? replay + "dump\n"
                             : replay.substr(0, quit + 1) + "dump\n" + replay.substr(quit + 1));
  // The runner plays from its game folder.
  const std::string command = "cd " + std::string(HLTAVEC_GAME_DIR) + " && " + HLTAVEC_HEADLESS +
                              " " + file.string() + " > " + (folder / "dump").string();
  if (std::system(command.c_str()) != 0) return std::nullopt;
  std::istringstream lines(test::ReadBytes(folder / "dump"));
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty()) last = line;
  const json state = json::parse(last, nullptr, false);
  if (!state.is_object()) return std::nullopt;
  return state["hero"]["Score"].get<long>();
}

// Every test on both stores: SQLite in the test's folder, PostgreSQL in a
// database of the test's own on the server the tests share.
class ApiTest : public ::testing::TestWithParam<test::EStore> {
 protected:
  void SetUp() override {
    const auto db = test::TestDatabase(GetParam(), folder_.Path());
    if (!db) GTEST_SKIP() << test::kNoPostgres;
    db_ = *db;
  }
  void Start(std::vector<std::string> args = {}) {
    if (std::find(args.begin(), args.end(), "--db") == args.end())
      args.insert(args.end(), {"--db", db_});
    server_ = std::make_unique<TServerProcess>(folder_.Path(), std::move(args));
    ASSERT_TRUE(server_->Started()) << server_->Stderr();
  }
  httplib::Client Client() { return server_->Client(); }

  test::TempFolder folder_;
  std::string db_;
  std::unique_ptr<TServerProcess> server_;
  const std::string game_ = Fixture("main_game.replay");
  const TPlayer alice_{1}, bob_{2}, carol_{3};
};

TEST_P(ApiTest, HealthSaysTheRulesAndTheCap) {
  Start({"--max-replay-bytes", "4096"});
  auto client = Client();
  int status = 0;
  const json health = test::GetJson(client, "/api/v1/health", &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(health["ok"], true);
  EXPECT_EQ(health["rules"], 1);
  EXPECT_EQ(health["max_replay_bytes"], 4096);
}

TEST_P(ApiTest, AGameIsStoredPlayedBackAndRankedAndItsReplayPublishedAsSent) {
  Start();
  auto client = Client();
  const TPosted posted = Post(client, SubmissionBody(game_, "Šárka", alice_));
  ASSERT_EQ(posted.Status, 201) << posted.Body;
  const std::string id = posted.Body["id"];
  EXPECT_TRUE(posted.Body["status"] == "queued" || posted.Body["status"] == "verified");

  const json game = test::WaitForJudgement(client, id);
  ASSERT_EQ(game["status"], "verified") << game;
  EXPECT_EQ(game["board"], "main");
  EXPECT_EQ(game["rank"], 1);
  EXPECT_EQ(game["name"], "Šárka");
  EXPECT_TRUE(game.contains("date"));
  EXPECT_TRUE(game.contains("played_ms"));

  const auto replay = client.Get(("/api/v1/games/" + id + "/replay").c_str());
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->status, 200);
  EXPECT_EQ(replay->body, game_);
  EXPECT_EQ(RunnerScore(replay->body, folder_.Path()), game["score"].get<long>());

  const json board = test::GetJson(client, "/api/v1/boards/main");
  EXPECT_EQ(board["total"], 1);
  ASSERT_EQ(board["entries"].size(), 1u);
  EXPECT_EQ(board["entries"][0]["game"], id);
  EXPECT_EQ(board["entries"][0]["name"], "Šárka");
  EXPECT_EQ(board["entries"][0]["score"], game["score"]);
  EXPECT_EQ(board["entries"][0]["rank"], 1);
}

TEST_P(ApiTest, TheSameReplayTwiceIsOneGameWhoeverSendsIt) {
  Start();
  auto client = Client();
  const std::string id = SubmitAndWait(client, game_, alice_);
  for (const TPlayer* p : {&alice_, &bob_}) {
    const TPosted again = Post(client, SubmissionBody(game_, "Jiný", *p));
    EXPECT_EQ(again.Status, 201);
    EXPECT_EQ(again.Body["id"], id);
    EXPECT_EQ(again.Body["status"], "verified");
  }
  const json board = test::GetJson(client, "/api/v1/boards/main");
  EXPECT_EQ(board["total"], 1);
  EXPECT_EQ(board["entries"].at(0)["name"], "Hráč");
}

TEST_P(ApiTest, ABodyThatIsNotTheSubmissionIs400AndStoresNothing) {
  Start();
  auto client = Client();
  const json good = json::parse(SubmissionBody(game_, "Ann", alice_));
  const auto with = [&](const char* field, json value) {
    json body = good;
    body[field] = std::move(value);
    return body.dump();
  };
  const auto without = [&](const char* field) {
    json body = good;
    body.erase(field);
    return body.dump();
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"not JSON", "replay=1"},
      {"cut short", good.dump().substr(0, 40)},
      {"an array", "[" + good.dump() + "]"},
      {"nested deep", std::string(100000, '[') + std::string(100000, ']')},
      {"invalid UTF-8",
       "{\"replay\": \"\xff\xfe\", \"name\": \"a\", \"key\": \"\", \"sig\": \"\"}"},
      {"no replay", without("replay")},
      {"no sig", without("sig")},
      {"a number for a name", with("name", 5)},
      {"a replay of an array", with("replay", json::array())},
      {"a name of 9 letters", with("name", "ABCDEFGHI")},
      {"a letter Windows-1250 lacks", with("name", "Жан")},
      {"a line break in the name", with("name", "A\nB")},
      {"a key of 31 bytes", with("key", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==")},
      {"a key that is not base64", with("key", "not*base64")},
      {"a signature of 63 bytes", with("sig", good["sig"].get<std::string>().substr(0, 84) + "==")},
  };
  for (const auto& [what, body] : cases) {
    const TPosted posted = Post(client, body);
    EXPECT_EQ(posted.Status, 400) << what;
    EXPECT_TRUE(posted.Body.is_object() && posted.Body.contains("error")) << what;
  }
  json withZero = good;
  withZero["replay"] = game_ + std::string(1, '\0');
  withZero["sig"] = alice_.Sign(withZero["replay"]);
  EXPECT_EQ(Post(client, withZero.dump()).Status, 400);
  EXPECT_EQ(test::GetJson(client, "/api/v1/boards/main")["total"], 0);
  EXPECT_EQ(Post(client, good.dump()).Status, 201);  // the server still takes a good one
}

TEST_P(ApiTest, ASignatureThatDoesNotHoldIs401) {
  Start();
  auto client = Client();
  json body = json::parse(SubmissionBody(game_, "Ann", alice_));
  const std::vector<std::pair<std::string, json>> cases = {
      {"another player's signature", bob_.Sign(game_)},
      {"the signature of another replay", alice_.Sign(Replayed(game_, 1))},
  };
  for (const auto& [what, sig] : cases) {
    body["sig"] = sig;
    const TPosted posted = Post(client, body.dump());
    EXPECT_EQ(posted.Status, 401) << what;
  }
  body = json::parse(SubmissionBody(game_, "Ann", alice_));
  body["replay"] = game_ + "wait 1\n";  // changed after signing
  EXPECT_EQ(Post(client, body.dump()).Status, 401);
  EXPECT_EQ(test::GetJson(client, "/api/v1/boards/main")["total"], 0);
}

TEST_P(ApiTest, AReplayOverTheCapIs413AndSoIsABodyOverItsCap) {
  Start({"--max-replay-bytes", "2048"});
  auto client = Client();
  std::string big = game_;
  while (big.size() <= 2048) big += "wait 1\n";
  EXPECT_EQ(Post(client, SubmissionBody(big, "Ann", alice_)).Status, 413);
  // Far over: refused by its length before it is read whole.
  const auto res = client.Post("/api/v1/games", std::string(1 << 20, ' '), "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 413);
}

TEST_P(ApiTest, TooManySubmissionsFromOneKeyOrOneAddressAre429WithRetryAfter) {
  Start({"--key-limit", "2", "--address-limit", "3", "--limit-window", "3600"});
  auto client = Client();
  EXPECT_EQ(Post(client, SubmissionBody(Replayed(game_, 1), "A", alice_)).Status, 201);
  EXPECT_EQ(Post(client, SubmissionBody(Replayed(game_, 2), "A", alice_)).Status, 201);
  const TPosted third = Post(client, SubmissionBody(Replayed(game_, 3), "A", alice_));
  EXPECT_EQ(third.Status, 429);
  ASSERT_FALSE(third.RetryAfter.empty());
  EXPECT_GT(std::stoi(third.RetryAfter), 0);
  EXPECT_LE(std::stoi(third.RetryAfter), 3600);
  // Another key from the same address: its own limit, but the address's is then full.
  EXPECT_EQ(Post(client, SubmissionBody(Replayed(game_, 4), "B", bob_)).Status, 201);
  EXPECT_EQ(Post(client, SubmissionBody(Replayed(game_, 5), "C", carol_)).Status, 429);
  // A replay already stored is answered as before: a lost answer asked again.
  const TPosted again = Post(client, SubmissionBody(Replayed(game_, 1), "A", alice_));
  EXPECT_EQ(again.Status, 201);
  EXPECT_FALSE(again.Body.value("id", "").empty());
}

TEST_P(ApiTest, ABoardListsEachPlayerOnceAndTiesKeepTheEarlierGame) {
  Start({"--workers", "1"});
  auto client = Client();
  // The same inputs are the same score: three ties, submitted in turn.
  const std::string first = SubmitAndWait(client, Replayed(game_, 1), bob_, "Bob");
  const std::string second = SubmitAndWait(client, Replayed(game_, 2), alice_, "Alice");
  const std::string again = SubmitAndWait(client, Replayed(game_, 3), bob_, "Bob2");
  const json board = test::GetJson(client, "/api/v1/boards/main");
  EXPECT_EQ(board["total"], 2);
  ASSERT_EQ(board["entries"].size(), 2u);
  EXPECT_EQ(board["entries"][0]["game"], first);
  EXPECT_EQ(board["entries"][0]["name"], "Bob");
  EXPECT_EQ(board["entries"][1]["game"], second);
  EXPECT_EQ(board["entries"][0]["score"], board["entries"][1]["score"]);

  const json later = test::GetJson(client, "/api/v1/games/" + again);
  EXPECT_EQ(later["status"], "verified");
  EXPECT_EQ(later["listed"], false);
  EXPECT_EQ(test::GetJson(client, "/api/v1/games/" + second)["rank"], 2);

  const json page = test::GetJson(client, "/api/v1/boards/main?limit=1&offset=1");
  EXPECT_EQ(page["total"], 2);
  ASSERT_EQ(page["entries"].size(), 1u);
  EXPECT_EQ(page["entries"][0]["rank"], 2);
}

TEST_P(ApiTest, UnknownGamesAndBoardsAre404AndBadPagesAre400) {
  Start();
  auto client = Client();
  const std::vector<std::pair<std::string, int>> cases = {
      {"/api/v1/games/0123456789abcdef01234567", 404},
      {"/api/v1/games/0123456789abcdef01234567/replay", 404},
      {"/api/v1/boards/side", 404},
      {"/api/v1/boards/map-ABC", 404},
      {"/api/v1/boards/map-" + std::string(64, 'a'), 200},
      {"/api/v1/boards/main?limit=101", 400},
      {"/api/v1/boards/main?limit=-1", 400},
      {"/api/v1/boards/main?offset=x", 400},
      {"/api/v1/nothing", 404},
  };
  for (const auto& [path, expected] : cases) {
    int status = 0;
    test::GetJson(client, path, &status);
    EXPECT_EQ(status, expected) << path;
  }
}

TEST_P(ApiTest, ADamagedReplayIsRefusedWithItsReason) {
  Start();
  auto client = Client();
  const std::string id = SubmitAndWait(client, "this is no replay\n", alice_);
  const json game = test::GetJson(client, "/api/v1/games/" + id);
  EXPECT_EQ(game["status"], "refused");
  EXPECT_FALSE(game.value("reason", "").empty());
  EXPECT_FALSE(game.contains("score"));
  EXPECT_EQ(test::GetJson(client, "/api/v1/boards/main")["total"], 0);
}

TEST_P(ApiTest, MetricsCountSubmissionsGamesAndTheQueue) {
  Start();
  auto client = Client();
  SubmitAndWait(client, game_, alice_);
  SubmitAndWait(client, "no replay\n", alice_);
  Post(client, "{}");
  const auto res = client.Get("/metrics");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  for (const char* line :
       {"hltavec_submissions_total{outcome=\"accepted\"} 2",
        "hltavec_submissions_total{outcome=\"bad_request\"} 1",
        "hltavec_games{status=\"verified\"} 1", "hltavec_games{status=\"refused\"} 1",
        "hltavec_queue_depth 0", "hltavec_played_total 2", "hltavec_playback_seconds "})
    EXPECT_NE(res->body.find(line), std::string::npos) << line << "\n" << res->body;
  EXPECT_NE(res->body.find("hltavec_refused{reason="), std::string::npos);
}

TEST_P(ApiTest, EachRequestIsOneLogLineWithoutTheAddress) {
  Start();
  auto client = Client();
  client.Get("/api/v1/health");
  client.Get("/api/v1/boards/main");
  Post(client, "{}");
  ASSERT_EQ(server_->Terminate(), 0);
  const std::string log = server_->Stdout();
  EXPECT_NE(log.find("GET /api/v1/health 200"), std::string::npos) << log;
  EXPECT_NE(log.find("GET /api/v1/boards/main 200"), std::string::npos) << log;
  EXPECT_NE(log.find("POST /api/v1/games 400"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4) << log;  // and "listening on"
  EXPECT_EQ(log.find("127.0.0.1", log.find('\n')), std::string::npos) << log;
}

TEST_P(ApiTest, TheSiteIsServedBesideTheApi) {
  folder_.WriteFile("site/index.html", "<title>Hltavec</title>");
  folder_.WriteFile("site/api/v1/health", R"({"ok": false})");
  Start({"--site", (folder_.Path() / "site").string()});
  auto client = Client();
  const auto page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<title>Hltavec</title>");
  // The site's own health file, for a plain host of files, is not the server's answer.
  const auto health = client.Get("/api/v1/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(nlohmann::json::parse(health->body)["ok"], true) << health->body;
  // Nothing outside the site's folder, however the path climbs.
  folder_.WriteFile("secret", "not for the web");
  for (const std::string path :
       {"/../secret", "/%2e%2e/secret", "/icons/../../secret", "/..%2fsecret", "/.%2e/secret"}) {
    const int s = test::ConnectTo(server_->Port());
    ASSERT_GE(s, 0);
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(send(s, request.data(), request.size(), 0), ssize_t(request.size()));
    const std::string answer = test::ReceiveAll(s);
    close(s);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 4")) << path << ": " << answer;
    EXPECT_EQ(answer.find("not for the web"), std::string::npos) << path;
  }
}

TEST_P(ApiTest, SigtermEndsItCleanlyAndARestartKeepsEveryGame) {
  Start({"--workers", "0"});  // nothing is played: the games stay queued
  auto client = Client();
  std::vector<std::string> ids;
  for (int i = 0; i < 5; ++i) {
    const TPosted posted = Post(client, SubmissionBody(Replayed(game_, i), "A", alice_));
    ASSERT_EQ(posted.Status, 201);
    ids.push_back(posted.Body["id"]);
  }
  EXPECT_EQ(server_->Terminate(), 0);
  Start();
  auto restarted = Client();
  for (const auto& id : ids) EXPECT_EQ(test::WaitForJudgement(restarted, id)["status"], "verified");
  EXPECT_EQ(test::GetJson(restarted, "/api/v1/boards/main")["total"], 1);
}

TEST_P(ApiTest, AProcessWithoutAListenerPlaysTheJobsOfAServerOnTheSameFile) {
  Start({"--workers", "0"});
  auto client = Client();
  const TPosted posted = Post(client, SubmissionBody(game_, "A", alice_));
  ASSERT_EQ(posted.Status, 201);
  test::TempFolder workerFolder;
  TServerProcess worker(workerFolder.Path(), {"--listen", "none", "--workers", "1", "--db", db_});
  ASSERT_TRUE(worker.Started()) << worker.Stderr();
  EXPECT_EQ(test::WaitForJudgement(client, posted.Body["id"])["status"], "verified");
  EXPECT_EQ(worker.Terminate(), 0);
  EXPECT_NE(worker.Stdout().find("working without a listener"), std::string::npos);
}

TEST_P(ApiTest, ABadCommandLineOrDatabaseSaysWhyAndEnds) {
  const std::vector<std::vector<std::string>> cases = {
      {"--listen", "nowhere"},
      {"--workers", "many"},
      {"--db", "mysql://x"},
      {"--db", "sqlite:" + (folder_.Path() / "no" / "such" / "folder.db").string()},
      {"--db", "postgresql://nobody@127.0.0.1:1/nothing"},  // no PostgreSQL there
      {"--frobnicate", "1"},
  };
  for (const auto& args : cases) {
    test::TempFolder folder;
    TServerProcess server(folder.Path(), args);
    EXPECT_FALSE(server.Started()) << args[0];
    EXPECT_NE(server.Stderr().find("hltavec-server: "), std::string::npos) << args[0];
  }
}

}  // namespace

namespace {

TEST_P(ApiTest, SlowClientsAreCutOffAndHoldNoOneElseUp) {
  Start({"--http-threads", "2", "--read-timeout", "1"});
  // Two clients that start a request and never finish it hold both threads.
  std::vector<int> slow;
  for (int i = 0; i < 2; ++i) {
    slow.push_back(test::ConnectTo(server_->Port()));
    ASSERT_GE(slow.back(), 0);
    const std::string start = "POST /api/v1/games HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n";
    ASSERT_EQ(send(slow.back(), start.data(), start.size(), 0), ssize_t(start.size()));
  }
  auto client = Client();
  int status = 0;
  test::GetJson(client, "/api/v1/health", &status);
  EXPECT_EQ(status, 200);
  for (const int s : slow) {
    EXPECT_TRUE(test::ClosedByServer(s, std::chrono::seconds(10)));
    close(s);
  }
}

TEST_P(ApiTest, ARequestInFlightAtSigtermIsAnsweredAndItsGameKept) {
  Start({"--workers", "0"});
  const std::string body = SubmissionBody(game_, "A", alice_);
  const int s = test::ConnectTo(server_->Port());
  ASSERT_GE(s, 0);
  const std::string head =
      "POST /api/v1/games HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
      "Content-Length: " +
      std::to_string(body.size()) + "\r\n\r\n";
  const std::string first = head + body.substr(0, 10);
  ASSERT_EQ(send(s, first.data(), first.size(), 0), ssize_t(first.size()));
  // A request on a later connection answered: the server took this one first
  // (it serves connections in the order it accepts them).
  auto client = Client();
  int status = 0;
  test::GetJson(client, "/api/v1/health", &status);
  ASSERT_EQ(status, 200);
  ASSERT_EQ(kill(server_->Pid(), SIGTERM), 0);
  const std::string rest = body.substr(10);
  ASSERT_EQ(send(s, rest.data(), rest.size(), 0), ssize_t(rest.size()));
  const std::string answer = test::ReceiveAll(s);
  close(s);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 201")) << answer;
  EXPECT_EQ(server_->Terminate(), 0);
  Start({"--workers", "0"});
  auto restarted = Client();
  const std::string id = json::parse(answer.substr(answer.find("\r\n\r\n") + 4))["id"];
  EXPECT_EQ(test::GetJson(restarted, "/api/v1/games/" + id)["status"], "queued");
}

TEST_P(ApiTest, AGameWhoseWorkersDiedOnItAgainAndAgainIsRefusedNotTriedForEver) {
  {
    const auto store = OpenStore(db_);
    store->Migrate();
    TSubmission s;
    s.Id = "0123456789abcdef01234567";
    s.ReplaySha256 = std::string(64, 'e');
    s.Replay = game_;
    s.Name = "A";
    s.Key = alice_.Key;
    s.SubmittedMs = 1;
    store->Submit(s);
    // Three workers took it and were never heard of again: their leases ran out long ago.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store->ClaimJob("gone", 1000 * i, 1));
  }
  Start();
  auto client = Client();
  const json game = test::WaitForJudgement(client, "0123456789abcdef01234567");
  EXPECT_EQ(game["status"], "refused");
  EXPECT_NE(game.value("reason", "").find("again and again"), std::string::npos) << game;
  EXPECT_NE(client.Get("/metrics")->body.find("hltavec_refused{reason=\"abandoned\"} 1"),
            std::string::npos);
}

// The address limit counts the client's address: behind our own proxy the
// last X-Forwarded-For entry, which the proxy wrote; otherwise the header is
// anyone's to write and counts for nothing.
TEST_P(ApiTest, TheAddressLimitTakesAForwardedAddressOnlyFromATrustedProxy) {
  for (const bool trusted : {false, true}) {
    std::vector<std::string> args = {"--address-limit", "1", "--key-limit", "0"};
    if (trusted) args.push_back("--trust-proxy");
    Start(args);
    auto client = Client();
    std::vector<int> statuses;
    for (int i = 0; i < 2; ++i) {
      const httplib::Headers from = {
          {"X-Forwarded-For", "198.51.100.7, 203.0.113." + std::to_string(i + 10 * trusted)}};
      const auto res = client.Post("/api/v1/games", from,
                                   SubmissionBody(Replayed(game_, i + 10 * trusted), "A", alice_),
                                   "application/json");
      statuses.push_back(res ? res->status : -1);
    }
    EXPECT_EQ(statuses, (trusted ? std::vector<int>{201, 201} : std::vector<int>{201, 429}))
        << (trusted ? "behind a trusted proxy" : "without one");
    ASSERT_EQ(server_->Terminate(), 0);
  }
}

// A game played in the real window under Xvfb until the robots ended it, as
// its recorder wrote it: verified at the score it claims, ranked, and its
// published replay plays in the runner to the board's score.
TEST_P(ApiTest, AGameRecordedInTheWindowIsVerifiedRankedAndPlaysInTheRunnerToItsScore) {
  Start();
  auto client = Client();
  const std::string recorded = Fixture("window_game.replay");
  const TPosted posted = Post(client, SubmissionBody(recorded, "Okno", bob_));
  ASSERT_EQ(posted.Status, 201) << posted.Body;
  const json game = test::WaitForJudgement(client, posted.Body["id"]);
  ASSERT_EQ(game["status"], "verified") << game;
  EXPECT_EQ(game["board"], "main");
  EXPECT_EQ(game["score"], game["claimed"]);
  EXPECT_EQ(game["rank"], 1);
  const auto replay =
      client.Get(("/api/v1/games/" + game["id"].get<std::string>() + "/replay").c_str());
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->body, recorded);
  const json board = test::GetJson(client, "/api/v1/boards/main");
  ASSERT_EQ(board["entries"].size(), 1u);
  EXPECT_EQ(RunnerScore(replay->body, folder_.Path()), board["entries"][0]["score"].get<long>());
}

INSTANTIATE_TEST_SUITE_P(, ApiTest, ::testing::Values(test::EStore::Sqlite, test::EStore::Postgres),
                         [](const auto& info) { return test::StoreName(info.param); });

}  // namespace
