#include "server/work/JudgePlayback.h"

TGameResult ResultOf(const TJudgement& judgement) {
  TGameResult result;
  result.Status = judgement.Verified() ? EGameStatus::Verified : EGameStatus::Refused;
  result.Rules = judgement.Rules;
  if (judgement.Verified()) {
    result.Board = judgement.Board;
    result.Score = judgement.Score;
    result.PlayedMs = judgement.PlayedMs;
  } else {
    result.Refusal = judgement.Refusal;
    result.Reason = judgement.Reason;
  }
  return result;
}

TPlayback PoolPlayback(std::shared_ptr<TJudgePool> pool) {
  return [pool](std::string_view replay) { return ResultOf(pool->Judge(replay)); };
}
