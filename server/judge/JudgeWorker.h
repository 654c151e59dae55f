#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/judge/Judge.h"

// How TJudgePool and its worker processes speak over a stream socket: a replay
// goes as its length (8 bytes, little-endian) and its bytes, a judgement comes
// back the same way, encoded by EncodeJudgement.
std::string EncodeJudgement(const TJudgement& judgement);
std::optional<TJudgement> DecodeJudgement(std::string_view bytes);

// The worker's command line after the program's name, and back.
std::vector<std::string> WorkerArguments(const TJudgeLimits& limits);
std::optional<TJudgeLimits> LimitsOfWorker(const std::vector<std::string>& arguments);

using TJudgeFunction = std::function<TJudgement(std::string_view, const TJudgeLimits&)>;

// A worker process's life: it takes its limits (the address space at once, the
// processor time anew for each replay), dies with its parent, and judges each
// replay read from standard input, its judgement written to standard output,
// until the input ends. Returns the process's exit code.
int RunJudgeWorker(const TJudgeLimits& limits, const TJudgeFunction& judge = JudgeReplay);

// A process that judges one replay after another keeps the memory it took for
// one for the next, rather than giving it back and faulting it in again.
void KeepMemoryBetweenReplays();

// Reads or writes all of it; false when the other side has gone.
bool ReadFrame(int fd, std::string& bytes, std::size_t most);
bool WriteFrame(int fd, std::string_view bytes);
