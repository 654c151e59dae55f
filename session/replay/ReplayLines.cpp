#include "session/replay/ReplayLines.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>
#include <variant>

#include "session/script/Script.h"

namespace {

// The inputs and answers a replay plays; "menubar" opens or closes the menu bar.
constexpr const char* kReplayCommands[] = {"wait",    "key",   "type",   "menu", "click",
                                           "ok",      "open",  "cancel", "pad",  "dump",
                                           "menubar", "leave", "play"};

std::string FirstWord(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  return line.substr(start, line.find_first_of(" \t\r", start) - start);
}

[[noreturn]] void Refuse(std::size_t index, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(index + 1) + ": " + why);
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
  std::set<std::size_t> carried;
  for (const TReplay::TMap& map : replay.Maps) carried.insert(map.Line);
  std::int64_t waited = 0;
  int dumps = 0;
  for (std::size_t index = 0; index < replay.Lines.size(); ++index) {
    const std::string& line = replay.Lines[index];
    const auto parsed = headless::ParseScriptLine(line);
    const auto* command = std::get_if<headless::Command>(&parsed);
    if (command && command->kind == headless::Command::Nothing) continue;
    const std::string word = FirstWord(line);
    if (std::find(std::begin(kReplayCommands), std::end(kReplayCommands), word) ==
        std::end(kReplayCommands))
      Refuse(index, "a replay holds only the player's inputs and answers, and " +
                        headless::Quoted(word) + " is none of them");
    if (!command) Refuse(index, std::get<std::string>(parsed));
    if ((command->kind == headless::Command::Open || command->kind == headless::Command::Play) &&
        !carried.count(index))
      Refuse(index,
             "it " + std::string(command->kind == headless::Command::Open ? "opens " : "plays ") +
                 headless::Quoted(command->text) + ", a map it does not carry");
    if (command->kind == headless::Command::Dump && ++dumps > kReplayMostDumps)
      Refuse(index, "it dumps the state more than " + std::to_string(kReplayMostDumps) + " times");
    if (command->kind == headless::Command::Wait) {
      waited += std::min(command->milliseconds, mostGameTime + 1);
      if (waited > mostGameTime)
        Refuse(index, "its waits come to more than " + GameTimeSpan(mostGameTime) +
                          " of game time, longer than any game");
    }
  }
}
