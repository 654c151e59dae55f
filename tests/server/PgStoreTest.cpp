#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

#include "server/store/Store.h"
#include "tests/server/support/PgTestDatabase.h"

// What only PostgreSQL's store does: processes that share one database wake
// each other, and connections that break are replaced.
namespace {

using namespace std::chrono_literals;

TSubmission Submission(const std::string& replay) {
  TSubmission s;
  s.Id = "id-" + replay;
  s.ReplaySha256 = "sha-" + replay;
  s.Replay = "# Hltavec replay 1\n" + replay + "\n";
  s.Name = "P";
  s.Key = "k";
  s.SubmittedMs = 1'800'000'000'000;
  return s;
}

class PgStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::SharedPgUrl()) GTEST_SKIP() << test::kNoPostgres;
    name_ = std::string("pg_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    url_ = test::FreshPgDatabase(name_.substr(0, 63));
    server_ = OpenStore(url_);
    server_->Migrate();
    worker_ = OpenStore(url_);
    worker_->Migrate();  // a second process starting on the same schema: nothing to do
  }

  // Waits on the worker's store on a thread of its own until woken or timeout.
  std::future<void> Waiting(std::chrono::milliseconds timeout) {
    return std::async(std::launch::async, [this, timeout] { worker_->WaitForJob(timeout); });
  }

  std::string name_, url_;
  std::unique_ptr<TStore> server_, worker_;
};

TEST_F(PgStoreTest, ASubmissionInOneProcessWakesAWorkerWaitingInAnother) {
  // The first wait starts the listener; a wait that times out means it listens now.
  worker_->WaitForJob(200ms);
  auto waiting = Waiting(1h);
  server_->Submit(Submission("a"));
  EXPECT_EQ(waiting.wait_for(30s), std::future_status::ready);
  EXPECT_EQ(worker_->ClaimJob("w", 1'800'000'000'000, 1000)->GameId, "id-a");
}

TEST_F(PgStoreTest, TheSameReplayFromTwoProcessesAtOnceIsOneGame) {
  std::vector<std::future<TSubmitResult>> results;
  for (TStore* store : {server_.get(), worker_.get(), server_.get(), worker_.get()})
    results.push_back(
        std::async(std::launch::async, [store] { return store->Submit(Submission("same")); }));
  int created = 0;
  for (auto& result : results) {
    const auto r = result.get();
    EXPECT_EQ(r.Id, "id-same");
    created += r.Created;
  }
  EXPECT_EQ(created, 1);
  EXPECT_EQ(server_->Counts().QueueDepth, 1);
}

TEST_F(PgStoreTest, ConnectionsThatPostgreSqlEndedAreReplacedAndTheListenerListensAgain) {
  server_->Submit(Submission("before"));
  worker_->WaitForJob(200ms);
  ASSERT_GT(test::DropPgConnections(name_.substr(0, 63)), 0);

  // Each store's next use finds its connection dead and takes a new one.
  EXPECT_TRUE(server_->Submit(Submission("after")).Created);
  EXPECT_EQ(worker_->Counts().Games, 2);
  // The listener came back too: a submission now still wakes a waiting worker.
  auto waiting = Waiting(1h);
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  for (int i = 0; waiting.wait_for(50ms) != std::future_status::ready; ++i) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline)
        << "no wake after the connections were dropped";
    server_->Submit(Submission("poke-" + std::to_string(i)));
  }
}

TEST(PgStoreMigration, ProcessesStartingTogetherOnAnEmptyDatabaseMakeTheSchemaOnce) {
  if (!test::SharedPgUrl()) GTEST_SKIP() << test::kNoPostgres;
  const std::string url = test::FreshPgDatabase("pg_migrate_together");
  std::vector<std::future<void>> starts;
  for (int i = 0; i < 6; ++i)
    starts.push_back(std::async(std::launch::async, [&url] { OpenStore(url)->Migrate(); }));
  for (auto& start : starts) EXPECT_NO_THROW(start.get());
  const auto store = OpenStore(url);
  EXPECT_TRUE(store->Submit(Submission("after")).Created);
  EXPECT_EQ(store->Counts().QueueDepth, 1);
}

}  // namespace
