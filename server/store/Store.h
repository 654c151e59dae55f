#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the world table keeps, behind one interface that SQLite and PostgreSQL
// both implement with the same schema (server/store/migrations/). Every member
// may be called from any thread at once. Times are milliseconds since the Unix
// epoch on the caller's clock; servers and workers sharing one database keep
// their clocks in step (NTP), as the leases of jobs compare them.
//
// A submission and its job are written in one transaction, committed before
// Submit returns: whatever was answered with 201 survives any process dying.
// A job is claimed with a lease; a worker that dies leaves it to be claimed
// again once the lease is over; a game is finished once, whoever finishes
// first, so a job played twice still counts once.

enum class EGameStatus { Queued, Verified, Refused };

struct TSubmission {
  std::string Id;            // chosen by the caller, unique (derived from ReplaySha256)
  std::string ReplaySha256;  // lowercase hex SHA-256 of Replay: the same replay is one game
  std::string Replay;        // UTF-8, as submitted and as published
  std::string Name;          // UTF-8, as the game's name entry takes it
  std::string Key;           // base64 of the player's 32-byte Ed25519 public key
  std::optional<std::int64_t> Claimed;  // the replay's "# final score"
  std::int64_t SubmittedMs = 0;
};

struct TSubmitResult {
  std::string Id;  // the new game's, or that of the game already holding this replay
  bool Created = false;
};

struct TJob {
  std::string GameId;
  int Attempts = 0;  // claims so far, this one included: a job that kills its worker again and
                     // again is refused by the caller rather than tried for ever
};

// What playback decided, as stored.
struct TGameResult {
  EGameStatus Status = EGameStatus::Refused;  // Verified or Refused
  std::string Board;                          // when verified: "main" or "map-<sha256>"
  int Rules = 1;
  std::int64_t Score = 0, PlayedMs = 0;
  std::string Refusal;  // when refused: a short code ("damaged", "shot", ...) for /metrics
  std::string Reason;   // when refused: a sentence for the player
  std::int64_t JudgedMs = 0;
  std::int64_t PlaybackUs = 0;  // how long playback took, for /metrics
};

struct TGame {
  std::string Id;
  EGameStatus Status = EGameStatus::Queued;
  std::string Name, Key;
  std::optional<std::int64_t> Claimed;
  std::int64_t SubmittedMs = 0;
  std::optional<TGameResult> Result;  // once judged
};

struct TBoardEntry {
  std::int64_t Rank = 0;
  std::string Name, GameId;
  std::int64_t Score = 0, SubmittedMs = 0;
};

struct TBoardPage {
  std::vector<TBoardEntry> Entries;
  std::int64_t Total = 0;  // players on the board
};

// Where a verified game stands on its board: its place among the other
// players' best games, and whether it is its player's own best (the one listed).
struct TRank {
  std::int64_t Rank = 0;
  bool Listed = false;
};

struct TRateLimit {
  int Max = 0;  // submissions allowed in one window
  std::int64_t WindowMs = 0;
};

struct TRateDecision {
  bool Allowed = true;
  std::int64_t RetryAfterMs = 0;  // when refused: until the window ends
};

struct TRefusalCount {
  std::string Refusal;
  std::int64_t Count = 0;
};

struct TStoreCounts {
  std::int64_t Games = 0, Queued = 0, Verified = 0, Refused = 0;
  std::int64_t QueueDepth = 0;           // jobs not finished, claimed or not
  std::int64_t PlaybackUs = 0;           // summed over the judged games
  std::vector<TRefusalCount> RefusedBy;  // by refusal code
};

class TStore {
 public:
  virtual ~TStore() = default;

  // Brings the schema up to the newest migration; safe to run by several
  // processes at once and again on a store that is up to date.
  virtual void Migrate() = 0;

  virtual TSubmitResult Submit(const TSubmission& submission) = 0;

  // The oldest job nobody holds (or whose lease ended before nowMs), leased to
  // worker until nowMs + leaseMs; none when the queue is empty.
  virtual std::optional<TJob> ClaimJob(const std::string& worker, std::int64_t nowMs,
                                       std::int64_t leaseMs) = 0;

  // Stores the judgement, updates the board and drops the job, in one
  // transaction; false (and nothing changed) when the game was finished already.
  virtual bool FinishJob(const std::string& gameId, const TGameResult& result) = 0;

  virtual std::optional<TGame> Game(const std::string& id) = 0;
  virtual std::optional<std::string> Replay(const std::string& id) = 0;

  // Each player once, with their best game; equal scores: the earlier game first.
  virtual TBoardPage Board(const std::string& board, int rules, std::int64_t limit,
                           std::int64_t offset) = 0;
  virtual std::optional<TRank> Rank(const std::string& id) = 0;

  // Counts one submission against bucket (a key, or an address's salted hash)
  // unless its window is full. Buckets older than a day are dropped.
  virtual TRateDecision CountSubmission(const std::string& bucket, std::int64_t nowMs,
                                        const TRateLimit& limit) = 0;

  // A secret of the whole store that addresses are hashed with, made once.
  virtual std::string AddressSalt() = 0;

  virtual TStoreCounts Counts() = 0;

  // Returns when a job may have been queued (or Wake was called) since this
  // thread's previous WaitForJob returned, at once if one was, or after
  // timeout: an in-process signal on SQLite, LISTEN/NOTIFY on PostgreSQL. A
  // worker claims until the queue is empty, then waits: no job is missed.
  virtual void WaitForJob(std::chrono::milliseconds timeout) = 0;
  // Ends every WaitForJob of this process now (at shutdown).
  virtual void Wake() = 0;
};

// "sqlite:PATH" or "postgresql://...". Throws std::runtime_error with a
// sentence for the operator when the URL is not one of them or cannot be opened.
std::unique_ptr<TStore> OpenStore(const std::string& url);
