#include "server/store/PgStore.h"

#include <chrono>
#include <pqxx/pqxx>
#include <random>
#include <stdexcept>

#include "server/store/GameStatus.h"
#include "server/store/Migrations.h"

namespace {

// Every thread of a server and of its workers may hold one at once.
constexpr std::size_t kConnections = 16;
constexpr int kConnectSeconds = 5;
// Any number: the key of the lock that lets one process migrate at a time.
constexpr std::int64_t kMigrationLock = 0x486c7461766563;
constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A parameter that is SQL's NULL when absent.
struct TMaybe {
  explicit TMaybe(const std::optional<std::int64_t>& value)
      : text(value ? std::to_string(*value) : std::string()), present(value.has_value()) {}
  explicit TMaybe(const std::string& value, bool isPresent) : text(value), present(isPresent) {}
  const char* get() const { return present ? text.c_str() : nullptr; }
  std::string text;
  bool present;
};

EGameStatus StatusOf(const pqxx::field& field) {
  const auto status = StatusFromName(field.as<std::string>());
  if (!status)
    throw std::runtime_error("the database holds a game of unknown status " +
                             field.as<std::string>());
  return *status;
}

std::string RandomHex(std::size_t bytes) {
  std::random_device random;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < bytes; ++i) {
    const auto byte = static_cast<unsigned>(random()) & 0xffu;
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xfu];
  }
  return hex;
}

// The queue's rows are updated and deleted all the time: room on each page for
// the claim's new version, and vacuumed after a fixed number of dead rows
// rather than a share of a table that is small.
void TuneQueue(pqxx::work& tx) {
  const auto options = tx.exec("SELECT reloptions FROM pg_class WHERE relname = 'jobs'");
  if (!options.empty() && options[0][0].is_null())
    tx.exec(
        "ALTER TABLE jobs SET (fillfactor = 50, autovacuum_vacuum_scale_factor = 0, "
        "autovacuum_vacuum_threshold = 1000, autovacuum_vacuum_cost_delay = 0)");
}

// libpq waits for an answer to connect as long as the network lets it: a
// PostgreSQL that went silent would hold a start or a shutdown for minutes.
std::string WithConnectTimeout(const std::string& url) {
  if (url.find("connect_timeout=") != std::string::npos) return url;
  return url + (url.find('?') == std::string::npos ? "?" : "&") +
         "connect_timeout=" + std::to_string(kConnectSeconds);
}

}  // namespace

TPgStore::TPgStore(const std::string& url)
    : connections_(WithConnectTimeout(url), kConnections), signal_(WithConnectTimeout(url)) {
  // Connects once now, so that a wrong URL or a database that is down is said at start-up.
  connections_.Run([](pqxx::connection& connection) {
    pqxx::nontransaction tx(connection);
    tx.exec("SELECT 1");
    return 0;
  });
}

void TPgStore::Migrate() {
  // One migration a transaction; the lock makes processes that start together take turns.
  for (bool applied = true; applied;) {
    applied = connections_.Run([](pqxx::connection& connection) {
      pqxx::work tx(connection);
      tx.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
      tx.exec(std::string(kMigrationsTable));
      const int newest =
          tx.exec1("SELECT coalesce(max(version), 0) FROM schema_migrations")[0].as<int>();
      for (const TMigration& migration : Migrations()) {
        if (migration.Version <= newest) continue;
        tx.exec(std::string(migration.Sql));
        tx.exec_params(
            "INSERT INTO schema_migrations (version, name, applied_ms) VALUES ($1, $2, $3)",
            migration.Version, std::string(migration.Name), NowMs());
        tx.commit();
        return true;
      }
      TuneQueue(tx);
      tx.commit();
      return false;
    });
  }
}

TSubmitResult TPgStore::Submit(const TSubmission& submission) {
  return connections_.Run([&](pqxx::connection& connection) {
    pqxx::work tx(connection);
    const TMaybe claimed(submission.Claimed);
    const auto inserted = tx.exec_params(
        "INSERT INTO games (id, replay_sha256, replay, name, player_key, claimed, "
        "submitted_ms, status) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT DO NOTHING "
        "RETURNING id",
        submission.Id, submission.ReplaySha256, submission.Replay, submission.Name, submission.Key,
        claimed.get(), submission.SubmittedMs, std::string(StatusName(EGameStatus::Queued)));
    if (inserted.empty()) {
      const auto existing =
          tx.exec_params("SELECT id FROM games WHERE replay_sha256 = $1", submission.ReplaySha256);
      if (existing.empty())
        throw std::runtime_error("a game with the id " + submission.Id + " holds another replay");
      tx.commit();
      return TSubmitResult{existing[0][0].as<std::string>(), false};
    }
    tx.exec_params(
        "INSERT INTO jobs (game_id, queued_ms, worker, lease_until_ms, attempts) "
        "VALUES ($1, $2, NULL, 0, 0)",
        submission.Id, submission.SubmittedMs);
    // Delivered to the listeners when the transaction commits, and only then.
    tx.exec(std::string("NOTIFY ") + TPgJobSignal::kChannel);
    tx.commit();
    return TSubmitResult{submission.Id, true};
  });
}

std::optional<TJob> TPgStore::ClaimJob(const std::string& worker, std::int64_t nowMs,
                                       std::int64_t leaseMs) {
  return connections_.Run([&](pqxx::connection& connection) -> std::optional<TJob> {
    pqxx::work tx(connection);
    // A claim lost in a crash of PostgreSQL only leaves its job to be claimed
    // again, so its commit need not wait for the disk.
    tx.exec("SET LOCAL synchronous_commit = off");
    // SKIP LOCKED: a row another worker is claiming right now is passed over, not waited for.
    const auto claimed = tx.exec_params(
        "UPDATE jobs SET worker = $1, lease_until_ms = $2 + $3, attempts = attempts + 1 "
        "WHERE game_id = (SELECT game_id FROM jobs WHERE lease_until_ms <= $2 "
        "ORDER BY queued_ms, game_id LIMIT 1 FOR UPDATE SKIP LOCKED) "
        "RETURNING game_id, attempts",
        worker, nowMs, leaseMs);
    tx.commit();
    if (claimed.empty()) return std::nullopt;
    return TJob{claimed[0][0].as<std::string>(), claimed[0][1].as<int>()};
  });
}

bool TPgStore::FinishJob(const std::string& gameId, const TGameResult& result) {
  return connections_.Run([&](pqxx::connection& connection) {
    pqxx::work tx(connection);
    const bool verified = result.Status == EGameStatus::Verified;
    const TMaybe board(result.Board, verified);
    const TMaybe refusal(result.Refusal, !verified);
    const TMaybe reason(result.Reason, !verified);
    const auto finished = tx.exec_params(
        "UPDATE games SET status = $2, board = $3, rules = $4, score = $5, played_ms = $6, "
        "refusal = $7, reason = $8, judged_ms = $9, playback_us = $10 "
        "WHERE id = $1 AND status = $11 RETURNING player_key, submitted_ms",
        gameId, std::string(StatusName(result.Status)), board.get(), result.Rules, result.Score,
        result.PlayedMs, refusal.get(), reason.get(), result.JudgedMs, result.PlaybackUs,
        std::string(StatusName(EGameStatus::Queued)));
    if (finished.empty()) return false;
    if (verified) {
      // The player's best stays unless this game beats it: a higher score, or
      // the same score earlier.
      tx.exec_params(
          "INSERT INTO best (board, rules, player_key, game_id, score, submitted_ms) "
          "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (board, rules, player_key) DO UPDATE "
          "SET game_id = EXCLUDED.game_id, score = EXCLUDED.score, "
          "submitted_ms = EXCLUDED.submitted_ms "
          "WHERE EXCLUDED.score > best.score OR (EXCLUDED.score = best.score AND "
          "(EXCLUDED.submitted_ms < best.submitted_ms OR "
          "(EXCLUDED.submitted_ms = best.submitted_ms AND EXCLUDED.game_id < best.game_id)))",
          result.Board, result.Rules, finished[0][0].as<std::string>(), gameId, result.Score,
          finished[0][1].as<std::int64_t>());
    }
    tx.exec_params("DELETE FROM jobs WHERE game_id = $1", gameId);
    tx.commit();
    return true;
  });
}

std::optional<TGame> TPgStore::Game(const std::string& id) {
  return connections_.Run([&](pqxx::connection& connection) -> std::optional<TGame> {
    pqxx::work tx(connection);
    const auto rows = tx.exec_params(
        "SELECT id, status, name, player_key, claimed, submitted_ms, board, rules, score, "
        "played_ms, refusal, reason, judged_ms, playback_us FROM games WHERE id = $1",
        id);
    tx.commit();
    if (rows.empty()) return std::nullopt;
    const auto& row = rows[0];
    TGame game;
    game.Id = row["id"].as<std::string>();
    game.Status = StatusOf(row["status"]);
    game.Name = row["name"].as<std::string>();
    game.Key = row["player_key"].as<std::string>();
    if (!row["claimed"].is_null()) game.Claimed = row["claimed"].as<std::int64_t>();
    game.SubmittedMs = row["submitted_ms"].as<std::int64_t>();
    if (game.Status != EGameStatus::Queued) {
      TGameResult result;
      result.Status = game.Status;
      result.Board = row["board"].as<std::string>(std::string());
      result.Rules = row["rules"].as<int>(1);
      result.Score = row["score"].as<std::int64_t>(0);
      result.PlayedMs = row["played_ms"].as<std::int64_t>(0);
      result.Refusal = row["refusal"].as<std::string>(std::string());
      result.Reason = row["reason"].as<std::string>(std::string());
      result.JudgedMs = row["judged_ms"].as<std::int64_t>(0);
      result.PlaybackUs = row["playback_us"].as<std::int64_t>(0);
      game.Result = result;
    }
    return game;
  });
}

std::optional<std::string> TPgStore::Replay(const std::string& id) {
  return connections_.Run([&](pqxx::connection& connection) -> std::optional<std::string> {
    pqxx::work tx(connection);
    const auto rows = tx.exec_params("SELECT replay FROM games WHERE id = $1", id);
    tx.commit();
    if (rows.empty()) return std::nullopt;
    return rows[0][0].as<std::string>();
  });
}

TBoardPage TPgStore::Board(const std::string& board, int rules, std::int64_t limit,
                           std::int64_t offset) {
  return connections_.Run([&](pqxx::connection& connection) {
    pqxx::work tx(connection);
    const auto rows = tx.exec_params(
        "SELECT b.game_id, g.name, b.score, b.submitted_ms "
        "FROM best b JOIN games g ON g.id = b.game_id "
        "WHERE b.board = $1 AND b.rules = $2 ORDER BY b.score DESC, b.submitted_ms, b.game_id "
        "LIMIT $3 OFFSET $4",
        board, rules, limit, offset);
    const auto total =
        tx.exec_params1("SELECT count(*) FROM best WHERE board = $1 AND rules = $2", board, rules);
    tx.commit();
    TBoardPage page;
    page.Total = total[0].as<std::int64_t>();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      page.Entries.push_back(TBoardEntry{offset + static_cast<std::int64_t>(i) + 1,
                                         rows[i][1].as<std::string>(), rows[i][0].as<std::string>(),
                                         rows[i][2].as<std::int64_t>(),
                                         rows[i][3].as<std::int64_t>()});
    }
    return page;
  });
}

std::optional<TRank> TPgStore::Rank(const std::string& id) {
  return connections_.Run([&](pqxx::connection& connection) -> std::optional<TRank> {
    pqxx::work tx(connection);
    // Its place among the other players' best games, whether or not it is its player's own best.
    const auto rows = tx.exec_params(
        "SELECT 1 + (SELECT count(*) FROM best o WHERE o.board = g.board AND o.rules = g.rules "
        "AND o.player_key <> g.player_key AND (o.score > g.score OR (o.score = g.score AND "
        "(o.submitted_ms < g.submitted_ms OR "
        "(o.submitted_ms = g.submitted_ms AND o.game_id < g.id))))), "
        "EXISTS (SELECT 1 FROM best m WHERE m.board = g.board AND m.rules = g.rules "
        "AND m.player_key = g.player_key AND m.game_id = g.id) "
        "FROM games g WHERE g.id = $1 AND g.status = $2",
        id, std::string(StatusName(EGameStatus::Verified)));
    tx.commit();
    if (rows.empty()) return std::nullopt;
    return TRank{rows[0][0].as<std::int64_t>(), rows[0][1].as<bool>()};
  });
}

TRateDecision TPgStore::CountSubmission(const std::string& bucket, std::int64_t nowMs,
                                        const TRateLimit& limit) {
  const std::int64_t windowMs = std::max<std::int64_t>(limit.WindowMs, 1);
  const std::int64_t windowStart = nowMs - nowMs % windowMs;
  const TRateDecision refused{false, windowStart + windowMs - nowMs};
  if (limit.Max <= 0) return refused;
  return connections_.Run([&](pqxx::connection& connection) {
    pqxx::work tx(connection);
    // Counts lost in a crash of PostgreSQL cost nothing but a few submissions more.
    tx.exec("SET LOCAL synchronous_commit = off");
    tx.exec_params("DELETE FROM rate_counts WHERE window_start_ms < $1", nowMs - kDayMs);
    // One statement counts and checks, so that servers counting at once never let one more through.
    const auto counted = tx.exec_params(
        "INSERT INTO rate_counts (bucket, window_start_ms, count) VALUES ($1, $2, 1) "
        "ON CONFLICT (bucket, window_start_ms) DO UPDATE SET count = rate_counts.count + 1 "
        "WHERE rate_counts.count < $3 RETURNING count",
        bucket, windowStart, limit.Max);
    tx.commit();
    return counted.empty() ? refused : TRateDecision{true, 0};
  });
}

std::string TPgStore::AddressSalt() {
  std::lock_guard lock(saltMutex_);
  if (salt_.empty()) {
    salt_ = connections_.Run([](pqxx::connection& connection) {
      pqxx::work tx(connection);
      // The first process to ask makes it; the others read that one.
      tx.exec_params(
          "INSERT INTO settings (name, value) VALUES ('address_salt', $1) ON CONFLICT DO NOTHING",
          RandomHex(32));
      const auto salt = tx.exec1("SELECT value FROM settings WHERE name = 'address_salt'");
      tx.commit();
      return salt[0].as<std::string>();
    });
  }
  return salt_;
}

TStoreCounts TPgStore::Counts() {
  return connections_.Run([](pqxx::connection& connection) {
    pqxx::work tx(connection);
    TStoreCounts counts;
    for (const auto& row : tx.exec(
             "SELECT status, count(*), coalesce(sum(playback_us), 0) FROM games GROUP BY status")) {
      const std::int64_t count = row[1].as<std::int64_t>();
      counts.Games += count;
      counts.PlaybackUs += row[2].as<std::int64_t>();
      switch (StatusOf(row[0])) {
        case EGameStatus::Queued:
          counts.Queued = count;
          break;
        case EGameStatus::Verified:
          counts.Verified = count;
          break;
        case EGameStatus::Refused:
          counts.Refused = count;
          break;
      }
    }
    counts.QueueDepth = tx.exec1("SELECT count(*) FROM jobs")[0].as<std::int64_t>();
    for (const auto& row :
         tx.exec_params("SELECT refusal, count(*) FROM games WHERE status = $1 GROUP BY refusal "
                        "ORDER BY refusal",
                        std::string(StatusName(EGameStatus::Refused))))
      counts.RefusedBy.push_back(
          TRefusalCount{row[0].as<std::string>(std::string()), row[1].as<std::int64_t>()});
    tx.commit();
    return counts;
  });
}

void TPgStore::WaitForJob(std::chrono::milliseconds timeout) { signal_.Wait(timeout); }

void TPgStore::Wake() { signal_.Wake(); }

std::unique_ptr<TStore> OpenPgStore(const std::string& url) {
  return std::make_unique<TPgStore>(url);
}
