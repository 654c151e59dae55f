#include "server/store/SqliteStore.h"

#include <sodium.h>

#include <map>
#include <stdexcept>

#include "server/store/GameStatus.h"
#include "server/store/Migrations.h"

namespace {

constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;

constexpr std::string_view kGameColumns =
    "id, status, name, player_key, claimed, submitted_ms, board, rules, score, played_ms, "
    "refusal, reason, judged_ms, playback_us";

TGame ReadGame(const TSqliteStatement& row) {
  TGame game;
  game.Id = row.Text(0);
  game.Status = StatusFromName(row.Text(1)).value_or(EGameStatus::Queued);
  game.Name = row.Text(2);
  game.Key = row.Text(3);
  game.Claimed = row.OptionalInt(4);
  game.SubmittedMs = row.Int(5);
  if (game.Status != EGameStatus::Queued) {
    TGameResult result;
    result.Status = game.Status;
    result.Board = row.Text(6);
    result.Rules = int(row.Int(7));
    result.Score = row.Int(8);
    result.PlayedMs = row.Int(9);
    result.Refusal = row.Text(10);
    result.Reason = row.Text(11);
    result.JudgedMs = row.Int(12);
    result.PlaybackUs = row.Int(13);
    game.Result = result;
  }
  return game;
}

// A statement run now and another when the scope ends, whose failure there
// would change nothing (ending a read, or a pragma, which fails only for
// lack of memory).
class TSqliteScope {
 public:
  TSqliteScope(TSqliteDatabase& db, const char* enter, const char* leave) : db_(db), leave_(leave) {
    db_.Exec(enter);
  }
  ~TSqliteScope() {
    try {
      db_.Exec(leave_);
    } catch (...) {
    }
  }

 private:
  TSqliteDatabase& db_;
  const char* leave_;
};

// One read transaction: the queries in it see the same state.
struct TSqliteSnapshot : TSqliteScope {
  explicit TSqliteSnapshot(TSqliteDatabase& db) : TSqliteScope(db, "BEGIN", "COMMIT") {}
};

// A commit that need not reach the disk before it returns: a lease or a
// rate count lost to a power cut costs nothing that matters, and the next
// synchronous commit writes it too (the log is written in order).
struct TRelaxedCommit : TSqliteScope {
  explicit TRelaxedCommit(TSqliteDatabase& db)
      : TSqliteScope(db, "PRAGMA synchronous=NORMAL", "PRAGMA synchronous=FULL") {}
};

}  // namespace

TSqliteStore::TReader::TReader(TSqliteStore& store) : store_(store) {
  std::lock_guard lock(store_.readersMutex_);
  if (!store_.idleReaders_.empty()) {
    db_ = std::move(store_.idleReaders_.back());
    store_.idleReaders_.pop_back();
  }
}

TSqliteStore::TReader::~TReader() {
  std::lock_guard lock(store_.readersMutex_);
  store_.idleReaders_.push_back(std::move(db_));
}

TSqliteDatabase& TSqliteStore::TReader::Db() const {
  if (!db_) {
    db_ = std::make_unique<TSqliteDatabase>(store_.path_);
    db_->Exec("PRAGMA query_only=1");
  }
  return *db_;
}

TSqliteStore::TSqliteStore(const std::string& path) : path_(path), db_(path) {
  db_.Exec("PRAGMA journal_mode=WAL");
  db_.Exec("PRAGMA synchronous=FULL");
  db_.Exec("PRAGMA foreign_keys=ON");
}

void TSqliteStore::Migrate() {
  std::lock_guard lock(mutex_);
  TSqliteTransaction transaction(db_);
  db_.Exec(kMigrationsTable);
  auto newest = db_.Prepare("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
  newest.Step();
  const std::int64_t applied = newest.Int(0);
  for (const TMigration& migration : Migrations()) {
    if (migration.Version <= applied) continue;
    db_.Exec(migration.Sql);
    db_.Prepare("INSERT INTO schema_migrations (version, name, applied_ms) VALUES (?, ?, 0)")
        .Bind(migration.Version)
        .Bind(migration.Name)
        .Run();
  }
  transaction.Commit();
}

TSubmitResult TSqliteStore::Submit(const TSubmission& s) {
  TSubmitResult result{s.Id, true};
  Write(true, [&] {
    auto existing = db_.Prepare("SELECT id FROM games WHERE replay_sha256 = ?");
    existing.Bind(s.ReplaySha256);
    if (existing.Step()) {
      result = {existing.Text(0), false};
      return;
    }
    db_.Prepare(
           "INSERT INTO games (id, replay_sha256, replay, name, player_key, claimed, "
           "submitted_ms, status) VALUES (?, ?, ?, ?, ?, ?, ?, 'queued')")
        .Bind(s.Id)
        .Bind(s.ReplaySha256)
        .Bind(s.Replay)
        .Bind(s.Name)
        .Bind(s.Key)
        .Bind(s.Claimed)
        .Bind(s.SubmittedMs)
        .Run();
    db_.Prepare(
           "INSERT INTO jobs (game_id, queued_ms, worker, lease_until_ms, attempts) "
           "VALUES (?, ?, NULL, 0, 0)")
        .Bind(s.Id)
        .Bind(s.SubmittedMs)
        .Run();
  });
  if (result.Created) {
    // One job, one worker: waking them all would have them all claim.
    {
      std::lock_guard lock(signalMutex_);
      ++signals_;
    }
    signal_.notify_one();
  }
  return result;
}

std::optional<TJob> TSqliteStore::ClaimJob(const std::string& worker, std::int64_t nowMs,
                                           std::int64_t leaseMs) {
  {
    // Most claims find nothing: they look without the writer.
    const TReader reader(*this);
    auto any = reader.Db().Prepare("SELECT 1 FROM jobs WHERE lease_until_ms <= ? LIMIT 1");
    any.Bind(nowMs);
    if (!any.Step()) return std::nullopt;
  }
  std::optional<TJob> job;
  Write(false, [&] {
    auto next = db_.Prepare(
        "SELECT game_id, attempts FROM jobs WHERE lease_until_ms <= ? "
        "ORDER BY queued_ms, game_id LIMIT 1");
    next.Bind(nowMs);
    if (!next.Step()) return;
    job = TJob{next.Text(0), int(next.Int(1)) + 1};
    db_.Prepare("UPDATE jobs SET worker = ?, lease_until_ms = ?, attempts = ? WHERE game_id = ?")
        .Bind(worker)
        .Bind(nowMs + leaseMs)
        .Bind(std::int64_t(job->Attempts))
        .Bind(job->GameId)
        .Run();
  });
  return job;
}

bool TSqliteStore::FinishJob(const std::string& gameId, const TGameResult& r) {
  bool changed = false;
  Write(true, [&] { changed = Finish(gameId, r); });
  return changed;
}

bool TSqliteStore::Finish(const std::string& gameId, const TGameResult& r) {
  const bool verified = r.Status == EGameStatus::Verified;
  db_.Prepare(
         "UPDATE games SET status = ?, board = ?, rules = ?, score = ?, played_ms = ?, "
         "refusal = ?, reason = ?, judged_ms = ?, playback_us = ? WHERE id = ? AND status = "
         "'queued'")
      .Bind(StatusName(r.Status))
      .Bind(r.Board)
      .Bind(std::int64_t(r.Rules))
      .Bind(r.Score)
      .Bind(r.PlayedMs)
      .Bind(r.Refusal)
      .Bind(r.Reason)
      .Bind(r.JudgedMs)
      .Bind(r.PlaybackUs)
      .Bind(gameId)
      .Run();
  const bool changed = db_.Changes() == 1;
  db_.Prepare("DELETE FROM jobs WHERE game_id = ?").Bind(gameId).Run();
  if (!changed) return false;
  if (verified) {
    auto game = db_.Prepare("SELECT player_key, submitted_ms FROM games WHERE id = ?");
    game.Bind(gameId);
    game.Step();
    const std::string key = game.Text(0);
    const std::int64_t submitted = game.Int(1);
    // The new game takes the player's place when it is better: a higher
    // score, or the same score played earlier.
    db_.Prepare(
           "INSERT INTO best (board, rules, player_key, game_id, score, submitted_ms) "
           "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (board, rules, player_key) DO UPDATE SET "
           "game_id = excluded.game_id, score = excluded.score, "
           "submitted_ms = excluded.submitted_ms WHERE excluded.score > best.score OR "
           "(excluded.score = best.score AND (excluded.submitted_ms < best.submitted_ms OR "
           "(excluded.submitted_ms = best.submitted_ms AND excluded.game_id < best.game_id)))")
        .Bind(r.Board)
        .Bind(std::int64_t(r.Rules))
        .Bind(key)
        .Bind(gameId)
        .Bind(r.Score)
        .Bind(submitted)
        .Run();
  }
  return true;
}

std::optional<TGame> TSqliteStore::Game(const std::string& id) {
  const TReader reader(*this);
  TSqliteDatabase& db = reader.Db();
  auto row = db.Prepare("SELECT " + std::string(kGameColumns) + " FROM games WHERE id = ?");
  row.Bind(id);
  if (!row.Step()) return std::nullopt;
  return ReadGame(row);
}

std::optional<std::string> TSqliteStore::Replay(const std::string& id) {
  const TReader reader(*this);
  TSqliteDatabase& db = reader.Db();
  auto row = db.Prepare("SELECT replay FROM games WHERE id = ?");
  row.Bind(id);
  if (!row.Step()) return std::nullopt;
  return row.Text(0);
}

TBoardPage TSqliteStore::Board(const std::string& board, int rules, std::int64_t limit,
                               std::int64_t offset) {
  const TReader reader(*this);
  TSqliteDatabase& db = reader.Db();
  TSqliteSnapshot snapshot(db);
  TBoardPage page;
  auto total = db.Prepare("SELECT COUNT(*) FROM best WHERE board = ? AND rules = ?");
  total.Bind(board).Bind(std::int64_t(rules));
  total.Step();
  page.Total = total.Int(0);
  auto rows = db.Prepare(
      "SELECT g.name, b.game_id, b.score, b.submitted_ms FROM best b JOIN games g ON "
      "g.id = b.game_id WHERE b.board = ? AND b.rules = ? "
      "ORDER BY b.score DESC, b.submitted_ms, b.game_id LIMIT ? OFFSET ?");
  rows.Bind(board).Bind(std::int64_t(rules)).Bind(limit).Bind(offset);
  while (rows.Step())
    page.Entries.push_back({offset + std::int64_t(page.Entries.size()) + 1, rows.Text(0),
                            rows.Text(1), rows.Int(2), rows.Int(3)});
  return page;
}

std::optional<TRank> TSqliteStore::Rank(const std::string& id) {
  const TReader reader(*this);
  TSqliteDatabase& db = reader.Db();
  TSqliteSnapshot snapshot(db);
  auto game = db.Prepare(
      "SELECT board, rules, score, submitted_ms, player_key FROM games "
      "WHERE id = ? AND status = 'verified'");
  game.Bind(id);
  if (!game.Step()) return std::nullopt;
  const std::string board = game.Text(0), key = game.Text(4);
  const std::int64_t rules = game.Int(1), score = game.Int(2), submitted = game.Int(3);
  auto ahead = db.Prepare(
      "SELECT COUNT(*) FROM best WHERE board = ? AND rules = ? AND player_key <> ? AND "
      "(score > ? OR (score = ? AND (submitted_ms < ? OR (submitted_ms = ? AND game_id < ?))))");
  ahead.Bind(board).Bind(rules).Bind(key).Bind(score).Bind(score).Bind(submitted).Bind(submitted);
  ahead.Bind(id);
  ahead.Step();
  auto listed = db.Prepare(
      "SELECT COUNT(*) FROM best WHERE board = ? AND rules = ? AND player_key = ? AND game_id = ?");
  listed.Bind(board).Bind(rules).Bind(key).Bind(id);
  listed.Step();
  return TRank{ahead.Int(0) + 1, listed.Int(0) == 1};
}

TRateDecision TSqliteStore::CountSubmission(const std::string& bucket, std::int64_t nowMs,
                                            const TRateLimit& limit) {
  TRateDecision decision;
  Write(false, [&] {
    db_.Prepare("DELETE FROM rate_counts WHERE window_start_ms < ?").Bind(nowMs - kDayMs).Run();
    const std::int64_t window = std::max<std::int64_t>(limit.WindowMs, 1);
    const std::int64_t start = nowMs - nowMs % window;
    auto count =
        db_.Prepare("SELECT count FROM rate_counts WHERE bucket = ? AND window_start_ms = ?");
    count.Bind(bucket).Bind(start);
    const std::int64_t used = count.Step() ? count.Int(0) : 0;
    if (used >= limit.Max) {
      decision = {false, start + window - nowMs};
      return;
    }
    db_.Prepare(
           "INSERT INTO rate_counts (bucket, window_start_ms, count) VALUES (?, ?, 1) "
           "ON CONFLICT (bucket, window_start_ms) DO UPDATE SET count = rate_counts.count + 1")
        .Bind(bucket)
        .Bind(start)
        .Run();
  });
  return decision;
}

void TSqliteStore::Write(bool durable, const std::function<void()>& change) {
  TPendingWrite write{&change, durable, false, nullptr};
  std::unique_lock lock(batchMutex_);
  pending_.push_back(&write);
  while (!write.Done) {
    if (committing_) {
      batchDone_.wait(lock);
      continue;
    }
    // This thread commits every write that waits, its own among them.
    committing_ = true;
    std::vector<TPendingWrite*> batch;
    batch.swap(pending_);
    lock.unlock();
    CommitBatch(batch);
    lock.lock();
    committing_ = false;
    for (TPendingWrite* done : batch) done->Done = true;
    batchDone_.notify_all();
  }
  if (write.Error) std::rethrow_exception(write.Error);
}

void TSqliteStore::CommitBatch(const std::vector<TPendingWrite*>& batch) {
  std::lock_guard lock(mutex_);
  bool durable = false;
  for (const TPendingWrite* write : batch) durable |= write->Durable;
  try {
    std::optional<TRelaxedCommit> relaxed;
    if (!durable) relaxed.emplace(db_);
    TSqliteTransaction transaction(db_);
    // Each write in a savepoint of its own: one that fails leaves the others.
    for (TPendingWrite* write : batch) {
      db_.Exec("SAVEPOINT one_write");
      try {
        (*write->Change)();
        db_.Exec("RELEASE one_write");
      } catch (...) {
        write->Error = std::current_exception();
        db_.Exec("ROLLBACK TO one_write");
        db_.Exec("RELEASE one_write");
      }
    }
    transaction.Commit();
  } catch (...) {
    for (TPendingWrite* write : batch) write->Error = std::current_exception();
  }
}

std::string TSqliteStore::AddressSalt() {
  std::lock_guard lock(mutex_);
  TSqliteTransaction transaction(db_);
  auto row = db_.Prepare("SELECT value FROM settings WHERE name = 'address_salt'");
  if (row.Step()) return row.Text(0);
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char hex[2 * sizeof bytes + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  db_.Prepare("INSERT INTO settings (name, value) VALUES ('address_salt', ?)").Bind(hex).Run();
  transaction.Commit();
  return hex;
}

TStoreCounts TSqliteStore::Counts() {
  const TReader reader(*this);
  TSqliteDatabase& db = reader.Db();
  TSqliteSnapshot snapshot(db);
  TStoreCounts counts;
  auto byStatus = db.Prepare("SELECT status, COUNT(*) FROM games GROUP BY status");
  while (byStatus.Step()) {
    const auto status = StatusFromName(byStatus.Text(0));
    const std::int64_t n = byStatus.Int(1);
    counts.Games += n;
    if (status == EGameStatus::Queued) counts.Queued = n;
    if (status == EGameStatus::Verified) counts.Verified = n;
    if (status == EGameStatus::Refused) counts.Refused = n;
  }
  auto byReason = db.Prepare(
      "SELECT refusal, COUNT(*) FROM games WHERE status = 'refused' GROUP BY refusal "
      "ORDER BY refusal");
  while (byReason.Step()) counts.RefusedBy.push_back({byReason.Text(0), byReason.Int(1)});
  auto queue = db.Prepare("SELECT COUNT(*) FROM jobs");
  queue.Step();
  counts.QueueDepth = queue.Int(0);
  auto playback = db.Prepare("SELECT COALESCE(SUM(playback_us), 0) FROM games");
  playback.Step();
  counts.PlaybackUs = playback.Int(0);
  return counts;
}

void TSqliteStore::WaitForJob(std::chrono::milliseconds timeout) {
  // Per thread, so that a job queued between a worker's empty claim and its
  // wait is not missed: the wait then returns at once.
  thread_local std::uint64_t seen = 0;
  std::unique_lock lock(signalMutex_);
  signal_.wait_for(lock, timeout, [&] { return signals_ != seen; });
  seen = signals_;
}

void TSqliteStore::Wake() {
  {
    std::lock_guard lock(signalMutex_);
    ++signals_;
  }
  signal_.notify_all();
}
