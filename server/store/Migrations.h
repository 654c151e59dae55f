#pragma once

#include <span>
#include <string_view>

// The schema's migrations (server/store/migrations/NNN_*.sql), built into the
// program in order. Each store applies those newer than its schema_migrations
// table says, each in a transaction of its own with its row there.
struct TMigration {
  int Version = 0;
  std::string_view Name;
  std::string_view Sql;
};

std::span<const TMigration> Migrations();

// The table each store keeps the applied versions in, created before the first.
inline constexpr std::string_view kMigrationsTable =
    "CREATE TABLE IF NOT EXISTS schema_migrations ("
    "version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_ms BIGINT NOT NULL)";
