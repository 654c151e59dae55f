#include "session/script/EventLog.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/game/Events.h"

using nlohmann::ordered_json;

namespace {

ordered_json EventJson(const TEventLog::TEvent& event) {
  using TKind = TEventLog::TKind;
  ordered_json json = {{"t", event.Time}};
  switch (event.Kind) {
    case TKind::Message:
    case TKind::Error:
      json["event"] = event.Kind == TKind::Message ? "message" : "error";
      json["text"] = event.Text;
      break;
    case TKind::Sound:
      json["event"] = "sound";
      json["name"] = TSound(event.Number) == TSound::Ham ? "Ham" : "Killed";
      json["played"] = event.Played;
      break;
    case TKind::Beep:
      json["event"] = "beep";
      json["freq"] = event.Number;
      json["ms"] = event.Milliseconds;
      break;
    case TKind::Sleep:
      json["event"] = "sleep";
      json["ms"] = event.Number;
      break;
    case TKind::Write:
      json["event"] = "write";
      json["file"] = event.Text;
      break;
  }
  return json;
}

}  // namespace

void TEventLog::Add(TEvent event) {
  if (limit_ == 0) return;
  if (events_.size() < limit_) {
    // Grown no further than the limit, which doubling would pass.
    if (events_.size() == events_.capacity())
      events_.reserve(std::min(limit_, std::max<std::size_t>(64, 2 * events_.capacity())));
    events_.push_back(std::move(event));
    return;
  }
  events_[first_] = std::move(event);
  first_ = (first_ + 1) % limit_;
  ++dropped_;
}

ordered_json TEventLog::Json() const {
  ordered_json json = ordered_json::array();
  for (std::size_t n = 0; n < events_.size(); ++n)
    json.push_back(EventJson(events_[(first_ + n) % events_.size()]));
  return json;
}

void TEventLog::Clear() {
  // The room stays for the next dump's events.
  events_.clear();
  first_ = 0;
  dropped_ = 0;
}
