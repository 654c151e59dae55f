// The corpus of real replays (tests/server/corpus/corpus.tsv), recorded by the
// window, the page and the bot: each keeps its board, its score and its game
// time through the judge, in this process and in the pool's workers, and the
// runner plays it to the same score. A change that moves one is a change of
// the rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/judge/Judge.h"
#include "tests/server/judge/RunnerScore.h"
#include "tests/support/TestFiles.h"

namespace {

const std::filesystem::path kCorpus = HLTAVEC_CORPUS;

struct TEntry {
  std::string File, Board;
  std::int64_t Score = 0, PlayedMs = 0;
};

std::vector<TEntry> Corpus() {
  std::vector<TEntry> entries;
  std::ifstream table(kCorpus / "corpus.tsv");
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TEntry e;
    std::string score, played;
    std::getline(fields, e.File, '\t');
    std::getline(fields, e.Board, '\t');
    std::getline(fields, score, '\t');
    std::getline(fields, played, '\t');
    e.Score = std::stoll(score);
    e.PlayedMs = std::stoll(played);
    entries.push_back(e);
  }
  return entries;
}

TEST(Corpus, EveryReplayKeepsItsJudgement) {
  const std::vector<TEntry> corpus = Corpus();
  ASSERT_GE(corpus.size(), 4u);
  TJudgePool pool(2);
  for (const TEntry& e : corpus) {
    SCOPED_TRACE(e.File);
    const std::string text = test::ReadBytes(kCorpus / e.File);
    for (const TJudgement& judgement : {JudgeReplay(text), pool.Judge(text)}) {
      EXPECT_TRUE(judgement.Verified()) << judgement.Refusal << ": " << judgement.Reason;
      EXPECT_EQ(judgement.Board, e.Board);
      EXPECT_EQ(judgement.Score, e.Score);
      EXPECT_EQ(judgement.PlayedMs, e.PlayedMs);
      EXPECT_EQ(judgement.Rules, kRulesVersion);
    }
  }
}

TEST(Corpus, TheRunnerPlaysEveryReplayToItsScore) {
  for (const TEntry& e : Corpus()) {
    SCOPED_TRACE(e.File);
    EXPECT_EQ(RunnerScore(test::ReadBytes(kCorpus / e.File)), e.Score);
  }
}

}  // namespace
