#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/server/support/ServerProcess.h"
#include "tests/support/TestFiles.h"

namespace {

using nlohmann::json;

// A row of the judge's own cases: the replay, then "verified BOARD SCORE
// PLAYED_MS" or "refused REFUSAL PART_OF_THE_REASON".
struct TCase {
  std::string Replay, Verdict, Board, Refusal, Reason;
  long Score = 0, PlayedMs = 0;
};

std::vector<TCase> JudgeCases() {
  std::ifstream in(std::filesystem::path(HLTAVEC_JUDGE_CASES) / "cases.tsv");
  std::vector<TCase> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    TCase c;
    c.Replay = f.at(0);
    c.Verdict = f.at(1);
    if (c.Verdict == "verified") {
      c.Board = f.at(2);
      c.Score = std::stol(f.at(3));
      c.PlayedMs = std::stol(f.at(4));
    } else {
      c.Refusal = f.at(2);
      c.Reason = f.size() > 3 ? f[3] : "";
    }
    cases.push_back(c);
  }
  return cases;
}

// Every case of the judge through the real server: signed, stored, played by
// its worker processes, answered as the contract says, and ranked.
TEST(JudgedEndToEnd, EveryJudgeCaseComesOutOfTheServerAsTheJudgeSaysIt) {
  test::TempFolder folder;
  test::TServerProcess server(folder.Path(), {"--key-limit", "0", "--address-limit", "0"});
  ASSERT_TRUE(server.Started()) << server.Stderr();
  auto client = server.Client();
  const auto cases = JudgeCases();
  ASSERT_GE(cases.size(), 10u);
  std::vector<std::string> ids;
  unsigned char seed = 10;
  for (const TCase& c : cases) {
    const std::string replay =
        test::ReadBytes(std::filesystem::path(HLTAVEC_JUDGE_CASES) / c.Replay);
    const auto res =
        client.Post("/api/v1/games",
                    test::SubmissionBody(replay, "P" + std::to_string(seed), test::TPlayer(seed)),
                    "application/json");
    ++seed;
    ASSERT_TRUE(res) << c.Replay;
    ASSERT_EQ(res->status, 201) << c.Replay << ": " << res->body;
    ids.push_back(json::parse(res->body)["id"]);
  }
  std::map<std::string, std::set<std::string>> listed;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const TCase& c = cases[i];
    const json game = test::WaitForJudgement(client, ids[i]);
    ASSERT_EQ(game.value("status", ""), c.Verdict) << c.Replay << ": " << game;
    if (c.Verdict == "verified") {
      EXPECT_EQ(game["board"], c.Board) << c.Replay;
      EXPECT_EQ(game["score"], c.Score) << c.Replay;
      EXPECT_EQ(game["played_ms"], c.PlayedMs) << c.Replay;
      EXPECT_TRUE(game.contains("rank")) << c.Replay;
      listed[c.Board].insert(ids[i]);
    } else {
      EXPECT_NE(game.value("reason", "").find(c.Reason), std::string::npos)
          << c.Replay << ": " << game;
      EXPECT_FALSE(game.contains("score")) << c.Replay;
      EXPECT_FALSE(game.contains("board")) << c.Replay;
    }
  }
  // Each case was its own player: each verified game is on its board (two
  // cases of the same bytes are one game).
  for (const auto& [board, games] : listed) {
    const json page = test::GetJson(client, "/api/v1/boards/" + board + "?limit=100");
    EXPECT_EQ(page["total"], games.size()) << board;
  }
  const auto metrics = client.Get("/metrics");
  ASSERT_TRUE(metrics);
  for (const TCase& c : cases) {
    if (c.Verdict != "refused") continue;
    EXPECT_NE(metrics->body.find("hltavec_refused{reason=\"" + c.Refusal + "\"}"),
              std::string::npos)
        << c.Refusal;
  }
}

TEST(JudgedEndToEnd, ARaisedClaimIsShownBesideThePlayedScoreWhichIsRanked) {
  test::TempFolder folder;
  test::TServerProcess server(folder.Path(), {});
  ASSERT_TRUE(server.Started()) << server.Stderr();
  auto client = server.Client();
  const std::string replay =
      test::ReadBytes(std::filesystem::path(HLTAVEC_SERVER_FIXTURES) / "main_game.replay");
  const std::string raised =
      replay.substr(0, replay.rfind("# final score: ")) + "# final score: 99999\n";
  const auto res = client.Post(
      "/api/v1/games", test::SubmissionBody(raised, "Lhář", test::TPlayer(5)), "application/json");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 201);
  const json game = test::WaitForJudgement(client, json::parse(res->body)["id"]);
  EXPECT_EQ(game["status"], "verified");
  EXPECT_EQ(game["claimed"], 99999);
  EXPECT_EQ(game["score"], 25);
  EXPECT_EQ(test::GetJson(client, "/api/v1/boards/main")["entries"].at(0)["score"], 25);
}

// The corpus of real replays through the real server, each its own player:
// each keeps its judgement, and the board ranks them, ties in the order they came.
TEST(JudgedEndToEnd, TheCorpusIsRankedByThePlayedScoresTiesInTheOrderTheyCame) {
  test::TempFolder folder;
  test::TServerProcess server(folder.Path(), {"--key-limit", "0", "--address-limit", "0"});
  ASSERT_TRUE(server.Started()) << server.Stderr();
  auto client = server.Client();
  std::ifstream in(std::filesystem::path(HLTAVEC_CORPUS) / "corpus.tsv");
  struct TEntry {
    std::string Id;
    long Score;
  };
  std::vector<TEntry> games;
  unsigned char seed = 100;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    const std::string replay = test::ReadBytes(std::filesystem::path(HLTAVEC_CORPUS) / f.at(0));
    const auto res =
        client.Post("/api/v1/games", test::SubmissionBody(replay, "Bot", test::TPlayer(seed++)),
                    "application/json");
    ASSERT_TRUE(res && res->status == 201) << f[0];
    const json game = test::WaitForJudgement(client, json::parse(res->body)["id"]);
    ASSERT_EQ(game.value("status", ""), "verified") << f[0] << ": " << game;
    EXPECT_EQ(game["board"], f.at(1)) << f[0];
    EXPECT_EQ(game["score"], std::stol(f.at(2))) << f[0];
    EXPECT_EQ(game["played_ms"], std::stol(f.at(3))) << f[0];
    games.push_back({game["id"], std::stol(f[2])});
  }
  ASSERT_GE(games.size(), 2u);
  std::stable_sort(games.begin(), games.end(),
                   [](const TEntry& a, const TEntry& b) { return a.Score > b.Score; });
  const json board = test::GetJson(client, "/api/v1/boards/main");
  ASSERT_EQ(board["entries"].size(), games.size());
  for (std::size_t i = 0; i < games.size(); ++i) {
    EXPECT_EQ(board["entries"][i]["game"], games[i].Id) << i;
    EXPECT_EQ(board["entries"][i]["rank"], i + 1);
  }
}

}  // namespace
