#include "server/store/PgConnections.h"

TPgConnections::TPgConnections(std::string url, std::size_t max)
    : url_(std::move(url)), max_(max) {}

std::unique_ptr<pqxx::connection> TPgConnections::Take() {
  {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty() || open_ < max_; });
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
    ++open_;
  }
  try {
    return std::make_unique<pqxx::connection>(url_);
  } catch (...) {
    Forget();
    throw;
  }
}

void TPgConnections::Give(std::unique_ptr<pqxx::connection> connection) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
  }
  returned_.notify_one();
}

void TPgConnections::Forget() {
  {
    std::lock_guard lock(mutex_);
    --open_;
  }
  returned_.notify_one();
}
