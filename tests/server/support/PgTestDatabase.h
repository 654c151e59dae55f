#pragma once

#include <optional>
#include <string>

namespace test {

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
