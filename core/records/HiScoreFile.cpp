/*
 * Turns the bytes of the high-score table into entries and back, and reads numbers out of their
 * scores. Parsing keeps each line as raw text, and formatting writes that text out again, so a
 * damaged score survives a rewrite. Only ParseScore makes a number of it, and both ShownScore and
 * RankedScore fall back to zero when it finds none.
 */
#include "core/records/HiScoreFile.h"

#include <charconv>

namespace {

constexpr std::uint8_t kEndOfText = 26;

class LineReader {
 public:
  // Keeps a reference, so the bytes must outlive the reader.
  explicit LineReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {
    for (end_ = 0; end_ < bytes_.size() && bytes_[end_] != kEndOfText; ++end_) {
    }
  }
  bool AtEnd() const { return pos_ >= end_; }
  std::string ReadLine() {
    std::string line;
    while (pos_ < end_ && bytes_[pos_] != '\r' && bytes_[pos_] != '\n')
      line += char(bytes_[pos_++]);
    // CR LF, a lone CR and a lone LF each end one line.
    if (pos_ < end_ && bytes_[pos_] == '\r') ++pos_;
    if (pos_ < end_ && bytes_[pos_] == '\n') ++pos_;
    return line;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t end_ = 0;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<HiScoreEntry> ParseHiScores(const std::vector<std::uint8_t>& bytes) {
  std::vector<HiScoreEntry> entries;
  LineReader reader(bytes);
  while (!reader.AtEnd()) {
    HiScoreEntry entry;
    entry.Name = reader.ReadLine();
    entry.Score = reader.ReadLine();
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<std::uint8_t> FormatHiScores(const std::vector<HiScoreEntry>& entries) {
  std::string text;
  for (const HiScoreEntry& entry : entries) {
    text += entry.Name + "\r\n";
    text += entry.Score + "\r\n";
  }
  return {text.begin(), text.end()};
}

std::optional<std::int32_t> ParseScore(const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes a minus but no plus.
  if (first != last && *first == '+') ++first;
  if (first == last) return std::nullopt;
  std::int32_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // Refuses a number past 32 bits, and one with anything after it, such as "12a".
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

void CompleteTable(std::vector<HiScoreEntry>& entries) {
  const HiScoreEntry empty{"", "0"};
  while (entries.size() < kTablePlaces) entries.push_back(empty);
}

std::string ShownScore(const HiScoreEntry& entry) {
  return ParseScore(entry.Score) ? entry.Score : "0";
}

std::int32_t RankedScore(const HiScoreEntry& entry) { return ParseScore(entry.Score).value_or(0); }
