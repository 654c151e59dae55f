#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The high-score file: two lines an entry, the name then the score, in
// Windows-1250 with CR LF line ends.
struct HiScoreEntry {
  std::string Name;   // UTF-8
  std::string Score;  // as the file has it
};

// Reads entries as the game always has: the end of the file is looked for only
// before a name, so a name on the last line gets an empty score. The byte 26
// ends the text.
std::vector<HiScoreEntry> ParseHiScores(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> FormatHiScores(const std::vector<HiScoreEntry>& entries);

// A 32-bit decimal integer with an optional sign, nothing else.
std::optional<std::int32_t> ParseScore(const std::string& text);

constexpr int kTablePlaces = 10;

// Makes a table that the game can always rank against: at least ten places,
// each of the first ten with a decimal score. A missing place gets an empty name
// and "0"; a place whose score is not a number keeps its name and gets "0".
void CompleteTable(std::vector<HiScoreEntry>& entries);
