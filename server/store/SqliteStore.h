#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/Sqlite.h"
#include "server/store/Store.h"

// The store in one SQLite file (WAL, synchronous=FULL: a commit is on the disk
// before it returns). One writing connection, which commits the writes of
// many threads at once (SQLite writes one transaction at a time anyway);
// reads have connections of their own. Other processes may open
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

  // A change waiting to be committed, with others that wait beside it.
  struct TPendingWrite {
    const std::function<void()>* Change;
    bool Durable = true;
    bool Done = false;
    std::exception_ptr Error;
  };
  // Runs change on the writer's connection and returns once it is committed:
  // with every change that came meanwhile, in one transaction, so that one
  // wait for the disk serves them all. Durable: the commit waits for the disk.
  void Write(bool durable, const std::function<void()>& change);
  void CommitBatch(const std::vector<TPendingWrite*>& batch);
  bool Finish(const std::string& gameId, const TGameResult& result);

  std::mutex batchMutex_;
  std::condition_variable batchDone_;
  std::vector<TPendingWrite*> pending_;
  bool committing_ = false;

  std::string path_;
  std::mutex mutex_;  // the writer's connection
  TSqliteDatabase db_;
  std::mutex readersMutex_;
  std::vector<std::unique_ptr<TSqliteDatabase>> idleReaders_;
  std::mutex signalMutex_;
  std::condition_variable signal_;
  std::uint64_t signals_ = 0;
};
