#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/store/PgConnections.h"
#include "server/store/PgJobSignal.h"
#include "server/store/Store.h"

// The store on a PostgreSQL that several servers and workers share: the same
// schema as SQLite's, jobs claimed with FOR UPDATE SKIP LOCKED so that no two
// workers wait on one row, a NOTIFY in the submission's transaction waking the
// workers of every process when it commits.
class TPgStore final : public TStore {
 public:
  // url: a libpq URI, postgresql://USER@HOST:PORT/DB.
  explicit TPgStore(const std::string& url);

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
  TPgConnections connections_;
  TPgJobSignal signal_;
  std::mutex saltMutex_;
  std::string salt_;
};

// Opens (and connects to, so that a wrong URL is said at once) the store.
std::unique_ptr<TStore> OpenPgStore(const std::string& url);
