#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// What happened since the last dump, as the dump's "log" tells it. An event is
// a small record, made into JSON only when a dump asks for it; only the latest
// Limit() are kept, and those let go before them are counted, so a game that
// nobody dumps (a long replay, the page's own game) stays the size it is.
class TEventLog {
 public:
  enum class TKind : std::uint8_t { Message, Error, Sound, Beep, Sleep, Write };
  struct TEvent {
    std::int64_t Time = 0;
    TKind Kind;
    bool Played = false;    // a sound's
    int Number = 0;         // a sound's TSound; a beep's frequency; a sleep's milliseconds
    int Milliseconds = 0;   // a beep's
    std::string Text = {};  // a message's, an error's; the file written
  };

  // Some hours of busy play (about seven of the soak's): a game of a few hours
  // dumped only at its end still shows every event; at most some 3 MB.
  static constexpr std::size_t kLimit = 50'000;

  // At most limit events are kept; with none, nothing is kept nor counted.
  explicit TEventLog(std::size_t limit = kLimit) : limit_(limit) {}

  void Add(TEvent event);
  // The events kept, in order, as JSON; and how many came before them.
  nlohmann::ordered_json Json() const;
  std::uint64_t Dropped() const { return dropped_; }
  std::size_t Size() const { return events_.size(); }
  std::size_t Limit() const { return limit_; }
  void Clear();

 private:
  std::vector<TEvent> events_;  // a ring once full: the oldest at first_
  std::size_t first_ = 0;
  std::size_t limit_;
  std::uint64_t dropped_ = 0;
};
