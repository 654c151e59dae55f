#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace test {

// The stores the server's tests run on, each test on both.
enum class EStore { Sqlite, Postgres };
inline const char* StoreName(EStore store) {
  return store == EStore::Sqlite ? "Sqlite" : "Postgres";
}

// A --db URL for the running test: a file in folder, or a fresh database on
// the shared PostgreSQL named after the test (none when there is no PostgreSQL).
std::optional<std::string> TestDatabase(EStore store, const std::filesystem::path& folder);

// What the tests print when they skip for want of PostgreSQL; ctest reads it
// as a skip (tests/server/CMakeLists.txt).
inline constexpr const char* kNoPostgres = "no PostgreSQL for the tests";

// The URL of the PostgreSQL that tools/pg/pg_start.sh started for the tests
// (the file HLTAVEC_PG_URL_FILE names), or none when it did not start.
std::optional<std::string> SharedPgUrl();

// A new, empty database named name (letters, digits and _) on that
// PostgreSQL, dropped first if a run before left it; its URL.
std::string FreshPgDatabase(const std::string& name);

// Ends every connection to that database, as a restart of PostgreSQL or a
// network cut would; how many it ended.
int DropPgConnections(const std::string& name);

}  // namespace test
