#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A thin owner of one SQLite connection and its prepared statements; every
// failure throws std::runtime_error naming what SQLite said.
class TSqliteStatement;

class TSqliteDatabase {
 public:
  explicit TSqliteDatabase(const std::string& path);
  ~TSqliteDatabase();
  TSqliteDatabase(const TSqliteDatabase&) = delete;
  TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

  void Exec(std::string_view sql);
  TSqliteStatement Prepare(std::string_view sql);
  std::int64_t Changes() const;
  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class TSqliteStatement {
 public:
  TSqliteStatement(sqlite3* db, std::string_view sql);
  ~TSqliteStatement();
  TSqliteStatement(TSqliteStatement&& other) noexcept;
  TSqliteStatement(const TSqliteStatement&) = delete;
  TSqliteStatement& operator=(const TSqliteStatement&) = delete;

  // Binds in order, from the first parameter; a statement is prepared for one use.
  TSqliteStatement& Bind(std::int64_t value);
  TSqliteStatement& Bind(std::string_view value);
  TSqliteStatement& Bind(const std::optional<std::int64_t>& value);
  TSqliteStatement& BindNull();

  // True while a row is there to read.
  bool Step();
  void Run();

  std::int64_t Int(int column) const;
  std::optional<std::int64_t> OptionalInt(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  void Check(int rc) const;
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int next_ = 1;
  bool done_ = false;
};

// BEGIN IMMEDIATE (the write lock at once: no upgrade that may deadlock) and
// ROLLBACK unless committed.
class TSqliteTransaction {
 public:
  explicit TSqliteTransaction(TSqliteDatabase& db);
  ~TSqliteTransaction();
  void Commit();

 private:
  TSqliteDatabase& db_;
  bool open_ = true;
};
