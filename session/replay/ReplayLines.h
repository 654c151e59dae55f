#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/replay/ReplayFile.h"
#include "session/script/Script.h"

// A replay is data: the player's inputs and the answers to the game's windows,
// never a program. A replay from anyone can be watched, so whatever it says
// must end, soon, without touching a file of the player's.

// The game time a replay's waits may come to: a week, far more than any game
// (a window left open over a weekend included), yet played by the runner in
// seconds.
inline constexpr std::int64_t kReplayMostGameTime = 7LL * 24 * 60 * 60 * 1000;
// A recorded replay has none; a few are added to one to see where it goes wrong.
inline constexpr int kReplayMostDumps = 1000;

// Raises std::runtime_error "line N: ..." at the first line a replay may not
// hold: a command that is no input or answer (a shot, above all), a line that
// is no command, an open or a play of a map the replay does not carry, waits past
// mostGameTime, or too many dumps.
void CheckReplayLines(const TReplay& replay, std::int64_t mostGameTime = kReplayMostGameTime);

// The refusal CheckReplayLines raises, with what it is about.
class EReplayLineRefused : public std::runtime_error {
 public:
  enum class TWhy { NoInput, BadLine, MapNotCarried, TooManyDumps, TooLong };
  EReplayLineRefused(TWhy why, std::size_t line, std::string word, const std::string& message)
      : std::runtime_error(message), Why(why), Line(line), Word(std::move(word)) {}
  TWhy Why;
  std::size_t Line;  // from 1
  std::string Word;  // the line's first word
};

// The same check, keeping each line as parsed, for playing them without reading them again.
std::vector<headless::Command> CheckedReplayCommands(
    const TReplay& replay, std::int64_t mostGameTime = kReplayMostGameTime);

// "a week", "10 minutes": a span of game time as a refusal names it.
std::string GameTimeSpan(std::int64_t milliseconds);
