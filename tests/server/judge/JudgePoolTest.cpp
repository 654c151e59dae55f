// The judge's worker processes: the same judgements as in this process, and a
// playback that hangs, spins, grows or crashes refuses only its own replay.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "server/judge/Judge.h"
#include "tests/support/TestFiles.h"

namespace {

const std::filesystem::path kReplays = HLTAVEC_JUDGE_REPLAYS;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

std::string Replay(const std::string& file) { return test::ReadBytes(kReplays / file); }

// A replay the test worker plays as its header says.
std::string Doing(const std::string& what) {
  const std::string idle = Replay("idle.replay");
  return idle.substr(0, idle.find("# game 1")) + "# test: " + what + "\n" +
         idle.substr(idle.find("# game 1"));
}

TJudgeLimits Quick() {
  TJudgeLimits limits;
  limits.WallSeconds = 2;
  limits.CpuSeconds = 1;
  limits.MemoryBytes = std::size_t(512) << 20;
  return limits;
}

TEST(JudgePool, JudgesAsThisProcessDoesFromManyThreadsAtOnce) {
  TJudgePool pool(3);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kReplays))
    if (entry.path().extension() == ".replay") files.push_back(entry.path().filename());
  std::vector<std::future<void>> threads;
  for (int t = 0; t < 4; ++t)
    threads.push_back(std::async(std::launch::async, [&] {
      for (const std::string& file : files) {
        const std::string text = Replay(file);
        const TJudgement here = JudgeReplay(text), there = pool.Judge(text);
        EXPECT_EQ(there.Verified(), here.Verified()) << file;
        EXPECT_EQ(there.Refusal, here.Refusal) << file;
        EXPECT_EQ(there.Reason, here.Reason) << file;
        EXPECT_EQ(there.Board, here.Board) << file;
        EXPECT_EQ(there.Score, here.Score) << file;
        EXPECT_EQ(there.PlayedMs, here.PlayedMs) << file;
        EXPECT_EQ(there.Claimed, here.Claimed) << file;
      }
    }));
  for (auto& thread : threads) thread.get();
}

TEST(JudgePool, AReplayOverTheCapIsRefusedUnread) {
  TJudgeLimits limits;
  limits.MaxReplayBytes = 100;
  TJudgePool pool(1, limits);
  EXPECT_EQ(pool.Judge(Replay("idle.replay")).Refusal, "too_large");
}

TEST(JudgePool, APlaybackThatFailsRefusesItsReplayAndTheNextIsJudged) {
  const struct {
    const char* What;
    const char* Refusal;
  } cases[] = {{"hang", "timeout"}, {"spin", "timeout"}, {"grow", "memory"}, {"crash", "crashed"}};
  TJudgePool pool(1, Quick(), HLTAVEC_JUDGE_TEST_WORKER);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // The address sanitizer's workers have no limit of memory (JudgeWorker.cpp).
    if (kSanitized && std::string(c.What) == "grow") continue;
    const TJudgement failed = pool.Judge(Doing(c.What));
    EXPECT_FALSE(failed.Verified());
    EXPECT_EQ(failed.Refusal, c.Refusal) << failed.Reason;
    const TJudgement next = pool.Judge(Replay("idle.replay"));
    EXPECT_TRUE(next.Verified()) << next.Refusal << ": " << next.Reason;
    EXPECT_EQ(next.Score, 10);
  }
}

TEST(JudgePool, AHangingPlaybackHoldsUpNoOtherGame) {
  TJudgePool pool(2, Quick(), HLTAVEC_JUDGE_TEST_WORKER);
  auto hanging = std::async(std::launch::async, [&] { return pool.Judge(Doing("hang")); });
  const std::string idle = Replay("idle.replay");
  for (int n = 0; n < 20; ++n) EXPECT_TRUE(pool.Judge(idle).Verified());
  // Twenty games judged while the hanging one still waits for its wall clock.
  EXPECT_EQ(hanging.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  EXPECT_EQ(hanging.get().Refusal, "timeout");
}

}  // namespace
