#pragma once

#include <memory>

#include "server/judge/Judge.h"
#include "server/work/Playback.h"

// What the store keeps of a judgement.
TGameResult ResultOf(const TJudgement& judgement);

// The workers' playback through a pool of judge processes, shared by every
// worker thread.
TPlayback PoolPlayback(std::shared_ptr<TJudgePool> pool);
