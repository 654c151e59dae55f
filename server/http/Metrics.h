#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "server/store/Store.h"

// /metrics in Prometheus's text format: what this process counted (requests,
// submissions by outcome) beside what the store holds for every process
// sharing it (games by status, refusals by reason, queue depth, playback time).
class TMetrics {
 public:
  void CountRequest(int status);
  // accepted, again (a replay already stored), bad_request, bad_signature, too_large, rate_limited
  void CountSubmission(std::string_view outcome);
  std::string Render(const TStoreCounts& store, std::int64_t playedHere) const;

 private:
  mutable std::mutex mutex_;
  std::map<int, std::int64_t> requests_;
  std::map<std::string, std::int64_t, std::less<>> submissions_;
};
