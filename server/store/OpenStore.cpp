#include <stdexcept>

#include "server/store/SqliteStore.h"
#include "server/store/Store.h"
#ifdef HLTAVEC_SERVER_POSTGRESQL
#include "server/store/PgStore.h"  // std::unique_ptr<TStore> OpenPgStore(const std::string& url)
#endif

std::unique_ptr<TStore> OpenStore(const std::string& url) {
  constexpr std::string_view kSqlite = "sqlite:";
  if (url.starts_with(kSqlite)) {
    const std::string path = url.substr(kSqlite.size());
    if (path.empty()) throw std::runtime_error("--db sqlite:PATH needs a PATH");
    return std::make_unique<TSqliteStore>(path);
  }
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
#ifdef HLTAVEC_SERVER_POSTGRESQL
    return OpenPgStore(url);
#else
    throw std::runtime_error("this hltavec-server was built without PostgreSQL");
#endif
  }
  throw std::runtime_error("--db takes sqlite:PATH or postgresql://USER@HOST:PORT/DB, not " + url);
}
