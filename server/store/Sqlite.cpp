#include "server/store/Sqlite.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// SQLite counts its memory under one lock of the whole process, which dozens
// of threads reading at once then queue for; nothing here reads the count.
void ConfigureOnce() {
  static const bool configured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return sqlite3_initialize() == SQLITE_OK;
  }();
  if (!configured) throw std::runtime_error("SQLite cannot start");
}

}  // namespace

TSqliteDatabase::TSqliteDatabase(const std::string& path) {
  ConfigureOnce();
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open the database " + path + ": " + message);
  }
  // Other processes on the same file (a worker without a listener) take the
  // lock in turns rather than failing at once.
  sqlite3_busy_timeout(db_, 10000);
}

TSqliteDatabase::~TSqliteDatabase() { sqlite3_close_v2(db_); }

void TSqliteDatabase::Exec(std::string_view sql) {
  const std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw std::runtime_error("database: " + message);
  }
}

TSqliteStatement TSqliteDatabase::Prepare(std::string_view sql) { return {db_, sql}; }

std::int64_t TSqliteDatabase::Changes() const { return sqlite3_changes64(db_); }

TSqliteStatement::TSqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
    Fail(db_, "database: cannot prepare " + std::string(sql));
}

TSqliteStatement::~TSqliteStatement() { sqlite3_finalize(stmt_); }

TSqliteStatement::TSqliteStatement(TSqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), next_(other.next_), done_(other.done_) {
  other.stmt_ = nullptr;
}

void TSqliteStatement::Check(int rc) const {
  if (rc != SQLITE_OK) Fail(db_, "database");
}

TSqliteStatement& TSqliteStatement::Bind(std::int64_t value) {
  Check(sqlite3_bind_int64(stmt_, next_++, value));
  return *this;
}

TSqliteStatement& TSqliteStatement::Bind(std::string_view value) {
  Check(sqlite3_bind_text64(stmt_, next_++, value.data(), value.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8));
  return *this;
}

TSqliteStatement& TSqliteStatement::Bind(const std::optional<std::int64_t>& value) {
  return value ? Bind(*value) : BindNull();
}

TSqliteStatement& TSqliteStatement::BindNull() {
  Check(sqlite3_bind_null(stmt_, next_++));
  return *this;
}

bool TSqliteStatement::Step() {
  if (done_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  done_ = true;
  if (rc != SQLITE_DONE) {
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(stmt_);
    throw std::runtime_error("database: " + message);
  }
  return false;
}

void TSqliteStatement::Run() {
  while (Step()) {
  }
}

std::int64_t TSqliteStatement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::optional<std::int64_t> TSqliteStatement::OptionalInt(int column) const {
  if (IsNull(column)) return std::nullopt;
  return Int(column);
}

std::string TSqliteStatement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, std::size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
}

bool TSqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

TSqliteTransaction::TSqliteTransaction(TSqliteDatabase& db) : db_(db) {
  db_.Exec("BEGIN IMMEDIATE");
}

TSqliteTransaction::~TSqliteTransaction() {
  if (open_) {
    try {
      db_.Exec("ROLLBACK");
    } catch (...) {
      // A failed statement may have ended the transaction already.
    }
  }
}

void TSqliteTransaction::Commit() {
  db_.Exec("COMMIT");
  open_ = false;
}
