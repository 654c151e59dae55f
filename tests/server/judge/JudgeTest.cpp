// The judge on a table of small replays (replays/cases.tsv): each verified one
// with its board and the score the runner plays it to, each refused one with
// its refusal; and what the judge never does, whatever a replay says.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "server/judge/Judge.h"
#include "tests/server/judge/RunnerScore.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
const fs::path kReplays = HLTAVEC_JUDGE_REPLAYS;

struct TCase {
  std::string File;
  bool Verified = false;
  std::string BoardOrRefusal;
  std::int64_t Score = 0, PlayedMs = 0;
  std::string Says;  // a part of the refusal's reason
};

std::vector<TCase> Cases() {
  std::vector<TCase> cases;
  std::ifstream table(kReplays / "cases.tsv");
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TCase c;
    std::string verdict, score, played;
    std::getline(fields, c.File, '\t');
    std::getline(fields, verdict, '\t');
    std::getline(fields, c.BoardOrRefusal, '\t');
    c.Verified = verdict == "verified";
    if (c.Verified) {
      std::getline(fields, score, '\t');
      std::getline(fields, played, '\t');
      c.Score = std::stoll(score);
      c.PlayedMs = std::stoll(played);
    } else {
      std::getline(fields, c.Says, '\t');
    }
    cases.push_back(c);
  }
  return cases;
}

std::string Replay(const std::string& file) { return test::ReadBytes(kReplays / file); }

TEST(Judge, EachCaseIsJudgedAsItsTableSays) {
  const std::vector<TCase> cases = Cases();
  ASSERT_GE(cases.size(), 20u);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    const std::string text = Replay(c.File);
    const TJudgement judgement = JudgeReplay(text);
    if (c.Verified) {
      EXPECT_TRUE(judgement.Verified()) << judgement.Refusal << ": " << judgement.Reason;
      EXPECT_EQ(judgement.Board, c.BoardOrRefusal);
      EXPECT_EQ(judgement.Score, c.Score);
      EXPECT_EQ(judgement.PlayedMs, c.PlayedMs);
      EXPECT_EQ(judgement.Rules, 1);
    } else {
      EXPECT_FALSE(judgement.Verified()) << judgement.Board << " " << judgement.Score;
      EXPECT_EQ(judgement.Refusal, c.BoardOrRefusal) << judgement.Reason;
      EXPECT_NE(judgement.Reason.find(c.Says), std::string::npos) << judgement.Reason;
    }
  }
}

// The published replay plays in any runner to the board's score.
TEST(Judge, TheRunnerPlaysEachVerifiedReplayToItsScore) {
  for (const TCase& c : Cases()) {
    if (!c.Verified) continue;
    SCOPED_TRACE(c.File);
    EXPECT_EQ(RunnerScore(Replay(c.File)), c.Score);
  }
}

TEST(Judge, TheClaimIsKeptBesideThePlayedScore) {
  const TJudgement claimed = JudgeReplay(Replay("claimed.replay"));
  EXPECT_EQ(claimed.Score, 10);
  EXPECT_EQ(claimed.Claimed, 999);
  EXPECT_FALSE(JudgeReplay(Replay("idle.replay")).Claimed);
}

TEST(Judge, TheLimitsAreTheCallersOwn) {
  const std::string idle = Replay("idle.replay");
  TJudgeLimits small;
  small.MaxReplayBytes = idle.size() - 1;
  EXPECT_EQ(JudgeReplay(idle, small).Refusal, "too_large");
  small.MaxReplayBytes = idle.size();
  EXPECT_TRUE(JudgeReplay(idle, small).Verified());
  // The game is over at 56.2 s, but its waits go on to a minute.
  TJudgeLimits shortGames;
  shortGames.MaxGameMs = 59'999;
  EXPECT_EQ(JudgeReplay(idle, shortGames).Refusal, "over_cap");
  shortGames.MaxGameMs = 60'000;
  EXPECT_TRUE(JudgeReplay(idle, shortGames).Verified());
}

// A game that writes the table (a record) and the saves (Save) writes neither:
// not in the working folder, not in the temporary one.
TEST(Judge, PlaybackWritesNoFile) {
  test::TempFolder here, temp;
  const fs::path before = fs::current_path();
  const char* oldTemp = getenv("TMPDIR");
  const std::string keptTemp = oldTemp ? oldTemp : "";
  fs::current_path(here.Path());
  setenv("TMPDIR", temp.Path().c_str(), 1);
  const TJudgement record = JudgeReplay(Replay("record_entered.replay"));
  const TJudgement saved = JudgeReplay(Replay("save_inside.replay"));
  fs::current_path(before);
  if (oldTemp)
    setenv("TMPDIR", keptTemp.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_TRUE(record.Verified()) << record.Reason;
  EXPECT_TRUE(saved.Verified()) << saved.Reason;
  for (const fs::path& folder : {here.Path(), temp.Path()}) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (!entry.is_directory()) found.push_back(entry.path().string());
    EXPECT_EQ(found, std::vector<std::string>{});
  }
  EXPECT_FALSE(fs::exists("/hltavec"));
}

// Bytes that are no text, cut short, or nothing at all are refused, never played.
TEST(Judge, DamagedBytesAreRefusedAsDamaged) {
  const std::string idle = Replay("idle.replay");
  for (const std::string& text :
       {std::string(), std::string("\0\0\0", 3), idle.substr(0, 10), std::string(1 << 16, '#'),
        "# Hltavec replay 2\n" + idle.substr(idle.find('\n') + 1)}) {
    const TJudgement judgement = JudgeReplay(text);
    EXPECT_EQ(judgement.Refusal, "damaged") << judgement.Reason;
  }
}

}  // namespace
