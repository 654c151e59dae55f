// Stands in for the judge until its playback lands: it verifies every replay
// at its own claim, on the main board. Only for building the server's plumbing.
#include "server/judge/Judge.h"
#include "server/submit/Submission.h"

TJudgement JudgeReplay(std::string_view replay, const TJudgeLimits&) {
  TJudgement judgement;
  if (!replay.starts_with("# Hltavec replay 1\n")) {
    judgement.Refusal = "damaged";
    judgement.Reason = "this is not a replay";
    return judgement;
  }
  judgement.Verdict = TJudgement::EVerdict::Verified;
  judgement.Board = "main";
  judgement.Claimed = ClaimedScore(replay);
  judgement.Score = judgement.Claimed.value_or(0);
  return judgement;
}

struct TJudgePool::TImpl {
  TJudgeLimits Limits;
};

TJudgePool::TJudgePool(unsigned, TJudgeLimits limits) : impl_(new TImpl{limits}) {}
TJudgePool::~TJudgePool() = default;
TJudgement TJudgePool::Judge(std::string_view replay) { return JudgeReplay(replay, impl_->Limits); }
