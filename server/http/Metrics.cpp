#include "server/http/Metrics.h"

#include <map>
#include <sstream>

namespace {

std::string Escaped(std::string_view label) {
  std::string out;
  for (const char c : label) {
    if (c == '\\' || c == '"') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace

void TMetrics::CountRequest(int status) {
  std::lock_guard lock(mutex_);
  ++requests_[status];
}

void TMetrics::CountSubmission(std::string_view outcome) {
  std::lock_guard lock(mutex_);
  auto it = submissions_.find(outcome);
  if (it == submissions_.end()) it = submissions_.emplace(std::string(outcome), 0).first;
  ++it->second;
}

std::string TMetrics::Render(const TStoreCounts& store, std::int64_t playedHere) const {
  std::ostringstream out;
  {
    std::lock_guard lock(mutex_);
    out << "# HELP hltavec_http_requests_total Requests this process answered, by status.\n"
           "# TYPE hltavec_http_requests_total counter\n";
    for (const auto& [status, n] : requests_)
      out << "hltavec_http_requests_total{code=\"" << status << "\"} " << n << "\n";
    out << "# HELP hltavec_submissions_total Submissions this process answered, by outcome.\n"
           "# TYPE hltavec_submissions_total counter\n";
    for (const auto& [outcome, n] : submissions_)
      out << "hltavec_submissions_total{outcome=\"" << outcome << "\"} " << n << "\n";
  }
  out << "# HELP hltavec_games Games stored, by status.\n# TYPE hltavec_games gauge\n"
      << "hltavec_games{status=\"queued\"} " << store.Queued << "\n"
      << "hltavec_games{status=\"verified\"} " << store.Verified << "\n"
      << "hltavec_games{status=\"refused\"} " << store.Refused << "\n";
  out << "# HELP hltavec_refused Games refused, by reason.\n# TYPE hltavec_refused gauge\n";
  for (const auto& r : store.RefusedBy)
    out << "hltavec_refused{reason=\"" << Escaped(r.Refusal) << "\"} " << r.Count << "\n";
  out << "# HELP hltavec_queue_depth Games waiting for playback.\n# TYPE hltavec_queue_depth "
         "gauge\n"
      << "hltavec_queue_depth " << store.QueueDepth << "\n"
      << "# HELP hltavec_playback_seconds Playback time of every judged game.\n"
         "# TYPE hltavec_playback_seconds gauge\n"
      << "hltavec_playback_seconds " << double(store.PlaybackUs) / 1e6 << "\n"
      << "# HELP hltavec_played_total Games this process played back.\n"
         "# TYPE hltavec_played_total counter\n"
      << "hltavec_played_total " << playedHere << "\n";
  return out.str();
}
