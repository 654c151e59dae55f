-- The SQL that both SQLite and PostgreSQL take: TEXT, BIGINT and INTEGER
-- columns, keys and indexes, no serials, no database's own types.

-- Every submission, kept for ever: the replay as published and what playback decided.
CREATE TABLE games (
  id TEXT PRIMARY KEY,
  replay_sha256 TEXT NOT NULL UNIQUE,
  replay TEXT NOT NULL,
  name TEXT NOT NULL,
  player_key TEXT NOT NULL,
  claimed BIGINT,
  submitted_ms BIGINT NOT NULL,
  status TEXT NOT NULL,
  board TEXT,
  rules INTEGER,
  score BIGINT,
  played_ms BIGINT,
  refusal TEXT,
  reason TEXT,
  judged_ms BIGINT,
  playback_us BIGINT
);
CREATE INDEX games_status ON games (status);

-- The queue: one narrow row per game not judged yet, deleted when it is.
CREATE TABLE jobs (
  game_id TEXT PRIMARY KEY,
  queued_ms BIGINT NOT NULL,
  worker TEXT,
  lease_until_ms BIGINT NOT NULL,
  attempts INTEGER NOT NULL
);
CREATE INDEX jobs_by_lease ON jobs (lease_until_ms, queued_ms);

-- Each player's best verified game on each board of each rules version.
CREATE TABLE best (
  board TEXT NOT NULL,
  rules INTEGER NOT NULL,
  player_key TEXT NOT NULL,
  game_id TEXT NOT NULL,
  score BIGINT NOT NULL,
  submitted_ms BIGINT NOT NULL,
  PRIMARY KEY (board, rules, player_key)
);
CREATE INDEX best_ranked ON best (board, rules, score DESC, submitted_ms, game_id);

-- Submissions counted per key and per salted address hash, in fixed windows;
-- rows older than a day are dropped.
CREATE TABLE rate_counts (
  bucket TEXT NOT NULL,
  window_start_ms BIGINT NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (bucket, window_start_ms)
);
CREATE INDEX rate_counts_by_age ON rate_counts (window_start_ms);

CREATE TABLE settings (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
