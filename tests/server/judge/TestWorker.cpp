// A worker of TJudgePool for the pool's tests: a replay whose header says
// "# test: hang", "spin", "grow" or "crash" makes its playback do that, as no
// real replay can; any other is judged as the real worker judges it.
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "server/judge/JudgeWorker.h"

namespace {

TJudgement Judge(std::string_view replay, const TJudgeLimits& limits) {
  if (replay.find("\n# test: hang\n") != std::string_view::npos)
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  if (replay.find("\n# test: spin\n") != std::string_view::npos)
    for (;;) asm volatile("");
  if (replay.find("\n# test: grow\n") != std::string_view::npos) {
    std::vector<std::vector<char>> held;
    try {
      for (;;) held.emplace_back(std::size_t(16) << 20, 'x');
    } catch (const std::bad_alloc&) {
      held.clear();
      TJudgement judgement;
      judgement.Refusal = "memory";
      judgement.Reason = "its playback takes more memory than the server gives one";
      return judgement;
    }
  }
  if (replay.find("\n# test: crash\n") != std::string_view::npos) std::abort();
  return JudgeReplay(replay, limits);
}

}  // namespace

int main(int argc, char** argv) {
  const auto limits = LimitsOfWorker(std::vector<std::string>(argv + 1, argv + argc));
  return limits ? RunJudgeWorker(*limits, Judge) : 2;
}
