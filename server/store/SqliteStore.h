#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/Sqlite.h"
#include "server/store/Store.h"

// The store in one SQLite file (WAL, synchronous=FULL: a commit is on the disk
// before it returns). One writing connection behind a mutex: SQLite writes
// one transaction at a time anyway; reads have connections of their own. Other processes may open
// the same file (a worker without a listener); they wait for each other's locks, and their workers
// find new jobs by polling, as the in-process signal reaches only this one.
class TSqliteStore final : public TStore {
 public:
  explicit TSqliteStore(const std::string& path);

  void Migrate() override;
  TSubmitResult Submit(const TSubmission& submission) override;
  std::optional<TJob> ClaimJob(const std::string& worker, std::int64_t nowMs,
                               std::int64_t leaseMs) override;
  bool FinishJob(const std::string& gameId, const TGameResult& result) override;
  std::optional<TGame> Game(const std::string& id) override;
  std::optional<std::string> Replay(const std::string& id) override;
  TBoardPage Board(const std::string& board, int rules, std::int64_t limit,
                   std::int64_t offset) override;
  std::optional<TRank> Rank(const std::string& id) override;
  TRateDecision CountSubmission(const std::string& bucket, std::int64_t nowMs,
                                const TRateLimit& limit) override;
  std::string AddressSalt() override;
  TStoreCounts Counts() override;
  void WaitForJob(std::chrono::milliseconds timeout) override;
  void Wake() override;

 private:
  // A connection of its own for each reader at a time, so that reads go on
  // beside the writer's commits (WAL); kept for the next reader.
  class TReader {
   public:
    explicit TReader(TSqliteStore& store);
    ~TReader();
    TSqliteDatabase& Db() const;

   private:
    TSqliteStore& store_;
    mutable std::unique_ptr<TSqliteDatabase> db_;
  };

  std::string path_;
  std::mutex mutex_;  // the writer's connection
  TSqliteDatabase db_;
  std::mutex readersMutex_;
  std::vector<std::unique_ptr<TSqliteDatabase>> idleReaders_;
  std::mutex signalMutex_;
  std::condition_variable signal_;
  std::uint64_t signals_ = 0;
};
