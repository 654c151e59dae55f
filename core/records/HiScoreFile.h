#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The high-score file: two lines an entry, the name then the score, in
// Windows-1250 with CR LF line ends. Both lines are kept as the file has them, so
// that rewriting the table leaves every entry it does not move byte for byte.
struct HiScoreEntry {
  std::string Name;   // Windows-1250 bytes
  std::string Score;  // bytes, a decimal number in a sound table
};

// Reads entries as the game always has: the end of the file is looked for only
// before a name, so a name on the last line gets an empty score. The byte 26
// ends the text.
std::vector<HiScoreEntry> ParseHiScores(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> FormatHiScores(const std::vector<HiScoreEntry>& entries);

// A 32-bit decimal integer with an optional sign, nothing else.
std::optional<std::int32_t> ParseScore(const std::string& text);

constexpr int kTablePlaces = 10;

// Makes a table that the game can always rank against: at least ten places. A
// missing place gets an empty name and "0".
void CompleteTable(std::vector<HiScoreEntry>& entries);

// The score the game ranks and shows for an entry: a score that is not a number
// counts as "0", while the file keeps what it had.
std::string ShownScore(const HiScoreEntry& entry);
std::int32_t RankedScore(const HiScoreEntry& entry);
