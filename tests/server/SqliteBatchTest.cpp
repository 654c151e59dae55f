#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/store/Store.h"
#include "tests/support/TestFiles.h"

namespace {

constexpr std::int64_t kT0 = 1'800'000'000'000;

TSubmission Numbered(int n) {
  TSubmission s;
  s.Id = "id-" + std::to_string(n);
  s.ReplaySha256 = "sha-" + std::to_string(n);
  s.Replay = "# Hltavec replay 1\n# game " + std::to_string(n) + "\n";
  s.Key = "k" + std::to_string(n % 7);
  s.SubmittedMs = kT0 + n;
  return s;
}

// Many threads' writes are committed together on SQLite: one that fails (an
// id taken by another replay) fails alone, and every other one is stored,
// claimed once and finished once.
TEST(SqliteBatch, ConcurrentWritesCommitTogetherAndAFailureStaysItsOwn) {
  test::TempFolder folder;
  const auto store = OpenStore("sqlite:" + (folder.Path() / "world.db").string());
  store->Migrate();
  constexpr int kThreads = 8, kEach = 40;
  std::atomic<int> failed = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        TSubmission s = Numbered(t * kEach + i);
        if (t == 3 && i == 7) s.Id = "id-0";  // another replay under a taken id
        try {
          store->Submit(s);
        } catch (const std::exception&) {
          ++failed;
        }
      }
    });
  for (auto& t : threads) t.join();
  // Whichever of the two came second was refused: one game fewer, whichever it was.
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(store->Counts().Games, kThreads * kEach - 1);

  std::atomic<int> finished = 0;
  threads.clear();
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      while (const auto job = store->ClaimJob("w" + std::to_string(t), kT0, 60'000)) {
        TGameResult result;
        result.Status = EGameStatus::Verified;
        result.Board = "main";
        result.Score = std::stoi(job->GameId.substr(3)) % 13;
        if (store->FinishJob(job->GameId, result)) ++finished;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(finished, kThreads * kEach - 1);
  const auto counts = store->Counts();
  EXPECT_EQ(counts.Verified, kThreads * kEach - 1);
  EXPECT_EQ(counts.QueueDepth, 0);
  EXPECT_EQ(store->Board("main", 1, 100, 0).Total, 7);
}

}  // namespace
