#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <pqxx/connection>
#include <pqxx/except>
#include <string>
#include <vector>

// Connections to one PostgreSQL shared by the threads of a process: a
// connection serves one thread at a time, at most `max` are open, and a
// connection that broke is dropped and the work run once more on a fresh one
// (every operation of the store is safe to run twice).
class TPgConnections {
 public:
  TPgConnections(std::string url, std::size_t max);

  template <typename Work>
  auto Run(Work&& work) {
    for (int attempt = 1;; ++attempt) {
      auto connection = Take();
      try {
        auto result = work(*connection);
        Give(std::move(connection));
        return result;
      } catch (const pqxx::broken_connection&) {
        Forget();
        if (attempt == 2) throw;
      } catch (...) {
        Give(std::move(connection));
        throw;
      }
    }
  }

  const std::string& Url() const { return url_; }

 private:
  std::unique_ptr<pqxx::connection> Take();
  void Give(std::unique_ptr<pqxx::connection> connection);
  void Forget();

  const std::string url_;
  const std::size_t max_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
  std::size_t open_ = 0;
};
