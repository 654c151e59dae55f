#include "session/replay/ReplayLines.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>
#include <variant>

#include "session/script/Script.h"

namespace {

// The inputs and answers a replay plays; "menubar" opens or closes the menu bar.
constexpr std::string_view kReplayCommands[] = {"wait",    "key",   "type",   "menu", "click",
                                                "ok",      "open",  "cancel", "pad",  "dump",
                                                "menubar", "leave", "play"};

// By hand: find_first_of searches its set of blanks once for every character.
std::string_view FirstWord(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  std::size_t end = start;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
  return line.substr(start, end - start);
}

using TWhy = EReplayLineRefused::TWhy;

[[noreturn]] void Refuse(std::size_t index, TWhy kind, std::string_view word,
                         const std::string& why) {
  throw EReplayLineRefused(kind, index + 1, std::string(word),
                           "line " + std::to_string(index + 1) + ": " + why);
}

// Checks every line; each parsed one goes to kept, when given.
void CheckLines(const TReplay& replay, std::int64_t mostGameTime,
                std::vector<headless::Command>* kept) {
  std::set<std::size_t> carried;
  for (const TReplay::TMap& map : replay.Maps) carried.insert(map.Line);
  std::int64_t waited = 0;
  int dumps = 0;
  if (kept) kept->reserve(replay.Lines.size());
  for (std::size_t index = 0; index < replay.Lines.size(); ++index) {
    const std::string& line = replay.Lines[index];
    auto parsed = headless::ParseScriptLine(line);
    auto* command = std::get_if<headless::Command>(&parsed);
    if (command && command->kind == headless::Command::Nothing) {
      if (kept) kept->emplace_back();
      continue;
    }
    const std::string_view word = FirstWord(line);
    if (std::find(std::begin(kReplayCommands), std::end(kReplayCommands), word) ==
        std::end(kReplayCommands))
      Refuse(index, TWhy::NoInput, word,
             "a replay holds only the player's inputs and answers, and " +
                 headless::Quoted(std::string(word)) + " is none of them");
    if (!command) Refuse(index, TWhy::BadLine, word, std::get<std::string>(parsed));
    if ((command->kind == headless::Command::Open || command->kind == headless::Command::Play) &&
        !carried.count(index))
      Refuse(index, TWhy::MapNotCarried, word,
             "it " + std::string(command->kind == headless::Command::Open ? "opens " : "plays ") +
                 headless::Quoted(command->text) + ", a map it does not carry");
    if (command->kind == headless::Command::Dump && ++dumps > kReplayMostDumps)
      Refuse(index, TWhy::TooManyDumps, word,
             "it dumps the state more than " + std::to_string(kReplayMostDumps) + " times");
    if (command->kind == headless::Command::Wait) {
      waited += std::min(command->milliseconds, mostGameTime + 1);
      if (waited > mostGameTime)
        Refuse(index, TWhy::TooLong, word,
               "its waits come to more than " + GameTimeSpan(mostGameTime) +
                   " of game time, longer than any game");
    }
    if (kept) kept->push_back(std::move(*command));
  }
}

}  // namespace

std::string GameTimeSpan(std::int64_t milliseconds) {
  constexpr std::int64_t kMinute = 60 * 1000, kHour = 60 * kMinute, kDay = 24 * kHour;
  const auto counted = [](std::int64_t n, const char* one, const char* many) {
    return n == 1 ? std::string(one) : std::to_string(n) + " " + many;
  };
  if (milliseconds % (7 * kDay) == 0) return counted(milliseconds / (7 * kDay), "a week", "weeks");
  if (milliseconds % kDay == 0) return counted(milliseconds / kDay, "a day", "days");
  if (milliseconds % kHour == 0) return counted(milliseconds / kHour, "an hour", "hours");
  if (milliseconds % kMinute == 0) return counted(milliseconds / kMinute, "a minute", "minutes");
  return std::to_string(milliseconds) + " ms";
}

void CheckReplayLines(const TReplay& replay, std::int64_t mostGameTime) {
  CheckLines(replay, mostGameTime, nullptr);
}

std::vector<headless::Command> CheckedReplayCommands(const TReplay& replay,
                                                     std::int64_t mostGameTime) {
  std::vector<headless::Command> kept;
  CheckLines(replay, mostGameTime, &kept);
  return kept;
}
