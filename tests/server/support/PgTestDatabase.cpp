#include "tests/server/support/PgTestDatabase.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#ifdef HLTAVEC_SERVER_POSTGRESQL
#include <pqxx/pqxx>
#endif

namespace test {

std::optional<std::string> SharedPgUrl() {
#ifndef HLTAVEC_SERVER_POSTGRESQL
  // A server built without PostgreSQL: its tests there are skipped.
  return std::nullopt;
#endif
  const char* file = std::getenv("HLTAVEC_PG_URL_FILE");
  if (!file) return std::nullopt;
  std::ifstream in(file);
  std::string url;
  if (!std::getline(in, url) || url.empty()) return std::nullopt;
  return url;
}

std::string FreshPgDatabase(const std::string& name) {
  const auto url = SharedPgUrl();
  if (!url) throw std::runtime_error(kNoPostgres);
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      throw std::invalid_argument("not a database name: " + name);
#ifdef HLTAVEC_SERVER_POSTGRESQL
  pqxx::connection connection(*url);
  pqxx::nontransaction tx(connection);
  tx.exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
  tx.exec("CREATE DATABASE " + name);
#endif
  return url->substr(0, url->rfind('/') + 1) + name;
}

int DropPgConnections([[maybe_unused]] const std::string& name) {
  int ended = 0;
#ifdef HLTAVEC_SERVER_POSTGRESQL
  pqxx::connection connection(SharedPgUrl().value());
  pqxx::nontransaction tx(connection);
  const auto rows = tx.exec_params(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = $1 AND pid <> "
      "pg_backend_pid()",
      name);
  for (const auto& row : rows) ended += row[0].as<bool>() ? 1 : 0;
#endif
  return ended;
}

}  // namespace test
