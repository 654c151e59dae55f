#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "server/store/Store.h"
#include "tests/server/support/PgTestDatabase.h"
#include "tests/support/TestFiles.h"

namespace {

constexpr std::int64_t kT0 = 1'800'000'000'000;

TSubmission Submission(const std::string& replay, const std::string& key,
                       std::int64_t submittedMs = kT0) {
  TSubmission s;
  s.Id = "id-" + replay;
  s.ReplaySha256 = "sha-" + replay;
  s.Replay = "# Hltavec replay 1\n" + replay + "\n";
  s.Name = "Š" + key;
  s.Key = key;
  s.SubmittedMs = submittedMs;
  return s;
}

TGameResult Verified(std::int64_t score, const std::string& board = "main") {
  TGameResult r;
  r.Status = EGameStatus::Verified;
  r.Board = board;
  r.Score = score;
  r.PlayedMs = 1000;
  return r;
}

using test::EStore;

class StoreTest : public ::testing::TestWithParam<EStore> {
 protected:
  void SetUp() override {
    const auto url = test::TestDatabase(GetParam(), folder_.Path());
    if (!url) GTEST_SKIP() << test::kNoPostgres;
    url_ = *url;
    store_ = Open();
    store_->Migrate();
  }

  std::unique_ptr<TStore> Open() const { return OpenStore(url_); }

  // Submits, claims and finishes one game.
  std::string Judged(const TSubmission& s, const TGameResult& result) {
    store_->Submit(s);
    auto job = store_->ClaimJob("w", kT0, 1000);
    EXPECT_TRUE(job);
    EXPECT_EQ(job->GameId, s.Id);
    EXPECT_TRUE(store_->FinishJob(job->GameId, result));
    return s.Id;
  }

  test::TempFolder folder_;
  std::string url_;
  std::unique_ptr<TStore> store_;
};

TEST_P(StoreTest, TheSameReplayTwiceIsOneGameAndOneJob) {
  const auto first = store_->Submit(Submission("a", "k1"));
  EXPECT_TRUE(first.Created);
  auto again = Submission("a", "k2");
  again.Id = "another-id";
  const auto second = store_->Submit(again);
  EXPECT_FALSE(second.Created);
  EXPECT_EQ(second.Id, first.Id);
  EXPECT_EQ(store_->Counts().QueueDepth, 1);
  EXPECT_EQ(store_->Counts().Games, 1);
  EXPECT_EQ(store_->Game(first.Id)->Key, "k1");
  EXPECT_FALSE(store_->Game("another-id"));
}

TEST_P(StoreTest, ASubmissionSurvivesTheStoreClosingAndItsReplayComesBackByteForByte) {
  auto s = Submission("b", "k1");
  s.Replay += "# name: \xC5\xA0\xC3\xA1rka\n";
  s.Claimed = 1230;
  store_->Submit(s);
  store_.reset();
  store_ = Open();
  store_->Migrate();  // a second time: nothing to do
  const auto game = store_->Game(s.Id);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->Status, EGameStatus::Queued);
  EXPECT_EQ(game->Claimed, 1230);
  EXPECT_EQ(game->Name, s.Name);
  EXPECT_EQ(store_->Replay(s.Id), s.Replay);
  EXPECT_TRUE(store_->ClaimJob("w", kT0, 1000));
}

TEST_P(StoreTest, AJobIsLeasedAndTakenAgainOnlyAfterItsLeaseAndFinishedOnce) {
  store_->Submit(Submission("a", "k1"));
  const auto job = store_->ClaimJob("w1", kT0, 5000);
  ASSERT_TRUE(job);
  EXPECT_EQ(job->Attempts, 1);
  EXPECT_FALSE(store_->ClaimJob("w2", kT0 + 4999, 5000));
  const auto again = store_->ClaimJob("w2", kT0 + 5000, 5000);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GameId, job->GameId);
  EXPECT_EQ(again->Attempts, 2);
  EXPECT_TRUE(store_->FinishJob(job->GameId, Verified(10)));
  // The first worker comes back late with its own judgement: it counts for nothing.
  EXPECT_FALSE(store_->FinishJob(job->GameId, Verified(99)));
  EXPECT_EQ(store_->Game(job->GameId)->Result->Score, 10);
  EXPECT_EQ(store_->Counts().QueueDepth, 0);
  EXPECT_FALSE(store_->ClaimJob("w3", kT0 + 99999, 5000));
}

TEST_P(StoreTest, JobsAreClaimedOldestFirst) {
  store_->Submit(Submission("late", "k", kT0 + 5));
  store_->Submit(Submission("early", "k", kT0));
  EXPECT_EQ(store_->ClaimJob("w", kT0 + 10, 1000)->GameId, "id-early");
  EXPECT_EQ(store_->ClaimJob("w", kT0 + 10, 1000)->GameId, "id-late");
}

TEST_P(StoreTest, ABoardListsEachPlayerOnceWithTheBestGameAndTiesKeepTheEarlierGame) {
  struct TCase {
    std::string replay, key;
    std::int64_t at, score;
  };
  const std::vector<TCase> games = {
      {"p1-low", "p1", kT0, 50},     {"p1-high", "p1", kT0 + 1, 80},  {"p2", "p2", kT0 + 2, 80},
      {"p3-tie", "p3", kT0 + 4, 70}, {"p3-first", "p3", kT0 + 3, 70}, {"p4", "p4", kT0 + 5, 90},
  };
  for (const auto& g : games) Judged(Submission(g.replay, g.key, g.at), Verified(g.score));
  Judged(Submission("elsewhere", "p5"), Verified(1000, "map-00"));
  Judged(Submission("refused", "p6"), TGameResult{});

  const auto page = store_->Board("main", 1, 10, 0);
  EXPECT_EQ(page.Total, 4);
  std::vector<std::string> order;
  for (const auto& e : page.Entries) order.push_back(e.GameId);
  EXPECT_EQ(order, (std::vector<std::string>{"id-p4", "id-p1-high", "id-p2", "id-p3-first"}));
  for (std::size_t i = 0; i < page.Entries.size(); ++i) EXPECT_EQ(page.Entries[i].Rank, i + 1);
  EXPECT_EQ(page.Entries[1].Name, "Šp1");

  const auto second = store_->Board("main", 1, 2, 2);
  ASSERT_EQ(second.Entries.size(), 2u);
  EXPECT_EQ(second.Entries[0].GameId, "id-p2");
  EXPECT_EQ(second.Entries[0].Rank, 3);
  EXPECT_EQ(store_->Board("main", 2, 10, 0).Total, 0);
  EXPECT_EQ(store_->Board("map-00", 1, 10, 0).Entries.at(0).Score, 1000);

  struct TRankCase {
    std::string id;
    std::int64_t rank;
    bool listed;
  };
  for (const auto& c : std::vector<TRankCase>{{"id-p4", 1, true},
                                              {"id-p1-high", 2, true},
                                              {"id-p2", 3, true},
                                              {"id-p3-first", 4, true},
                                              {"id-p3-tie", 4, false},
                                              {"id-p1-low", 4, false}}) {
    const auto rank = store_->Rank(c.id);
    ASSERT_TRUE(rank) << c.id;
    EXPECT_EQ(rank->Rank, c.rank) << c.id;
    EXPECT_EQ(rank->Listed, c.listed) << c.id;
  }
  EXPECT_FALSE(store_->Rank("id-refused"));
  EXPECT_FALSE(store_->Rank("nothing"));
  EXPECT_EQ(store_->Game("id-refused")->Result->Status, EGameStatus::Refused);
}

TEST_P(StoreTest, AnEarlierGameJudgedLaterStillTakesATiedPlace) {
  store_->Submit(Submission("first", "p", kT0));
  store_->Submit(Submission("second", "p", kT0 + 1));
  const auto a = store_->ClaimJob("w", kT0 + 2, 1000);
  const auto b = store_->ClaimJob("w", kT0 + 2, 1000);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(store_->FinishJob(b->GameId, Verified(40)));
  EXPECT_TRUE(store_->FinishJob(a->GameId, Verified(40)));
  EXPECT_EQ(store_->Board("main", 1, 10, 0).Entries.at(0).GameId, "id-first");
}

TEST_P(StoreTest, RateLimitsCountPerBucketAndWindowAndSayWhenToComeBack) {
  const TRateLimit limit{2, 60'000};
  const std::int64_t start = kT0 - kT0 % 60'000;
  EXPECT_TRUE(store_->CountSubmission("key:a", start + 10, limit).Allowed);
  EXPECT_TRUE(store_->CountSubmission("key:a", start + 20, limit).Allowed);
  const auto refused = store_->CountSubmission("key:a", start + 30'000, limit);
  EXPECT_FALSE(refused.Allowed);
  EXPECT_EQ(refused.RetryAfterMs, 30'000);
  EXPECT_TRUE(store_->CountSubmission("key:b", start + 30'000, limit).Allowed);
  EXPECT_TRUE(store_->CountSubmission("key:a", start + 60'000, limit).Allowed);
}

TEST_P(StoreTest, TheAddressSaltIsMadeOnceAndKept) {
  const std::string salt = store_->AddressSalt();
  EXPECT_EQ(salt.size(), 64u);
  EXPECT_EQ(store_->AddressSalt(), salt);
  store_.reset();
  EXPECT_EQ(Open()->AddressSalt(), salt);
}

TEST_P(StoreTest, CountsForMetrics) {
  Judged(Submission("v", "p"), Verified(5));
  TGameResult refused;
  refused.Refusal = "damaged";
  refused.Reason = "the replay is damaged";
  refused.PlaybackUs = 7;
  Judged(Submission("r", "p"), refused);
  store_->Submit(Submission("q", "p"));
  const auto counts = store_->Counts();
  EXPECT_EQ(counts.Games, 3);
  EXPECT_EQ(counts.Verified, 1);
  EXPECT_EQ(counts.Refused, 1);
  EXPECT_EQ(counts.Queued, 1);
  EXPECT_EQ(counts.QueueDepth, 1);
  EXPECT_EQ(counts.PlaybackUs, 7);
  ASSERT_EQ(counts.RefusedBy.size(), 1u);
  EXPECT_EQ(counts.RefusedBy[0].Refusal, "damaged");
}

TEST_P(StoreTest, WorkersOnSeveralThreadsClaimEachJobOnce) {
  constexpr int kGames = 60;
  for (int i = 0; i < kGames; ++i) store_->Submit(Submission("g" + std::to_string(i), "p"));
  std::mutex mutex;
  std::multiset<std::string> claimed;
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&, w] {
      while (auto job = store_->ClaimJob("w" + std::to_string(w), kT0, 60'000)) {
        {
          std::lock_guard lock(mutex);
          claimed.insert(job->GameId);
        }
        store_->FinishJob(job->GameId, Verified(1));
      }
    });
  for (auto& t : workers) t.join();
  EXPECT_EQ(claimed.size(), std::size_t(kGames));
  EXPECT_EQ(std::set<std::string>(claimed.begin(), claimed.end()).size(), std::size_t(kGames));
  EXPECT_EQ(store_->Counts().Verified, kGames);
}

TEST_P(StoreTest, AWaitEndsAtOnceWhenAJobCameBeforeIt) {
  store_->WaitForJob(std::chrono::milliseconds(0));  // whatever came before this test
  store_->Submit(Submission("a", "p"));
  const auto start = std::chrono::steady_clock::now();
  store_->WaitForJob(std::chrono::hours(1));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
}

INSTANTIATE_TEST_SUITE_P(, StoreTest, ::testing::Values(EStore::Sqlite, EStore::Postgres),
                         [](const auto& info) { return test::StoreName(info.param); });

}  // namespace
