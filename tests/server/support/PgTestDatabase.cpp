#include "tests/server/support/PgTestDatabase.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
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

std::optional<std::string> TestDatabase(EStore store, const std::filesystem::path& folder) {
  if (store == EStore::Sqlite) return "sqlite:" + (folder / "world.db").string();
  if (!SharedPgUrl()) return std::nullopt;
  // PostgreSQL keeps 63 bytes of a name: the test's, shortened, and a hash of it whole.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string test = std::string(info->test_suite_name()) + "." + info->name();
  std::string name = "t_";
  for (const char c : test.substr(test.size() > 40 ? test.size() - 40 : 0))
    name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
  return FreshPgDatabase(name + "_" + std::to_string(std::hash<std::string>{}(test) % 100'000'000));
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
