// The high-score table reader, fed anything: every table is completed to ten
// ranked places, and a new record goes into it at its place.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/records/HiScoreFile.h"
#include "tools/fuzz/FuzzGame.h"

using namespace fuzz;

namespace {

std::vector<std::int32_t> Scores() {
  std::vector<std::int32_t> scores;
  for (const std::string& s : Core().Table.score()) scores.push_back(ParseScore(s).value_or(0));
  return scores;
}

void Rank(std::int32_t score) {
  const std::vector<std::int32_t> before = Scores();
  Core().ZaradNovyRekord(score);
  const std::vector<std::int32_t> after = Scores();
  Check(after.size() == before.size(), "a record changed the table's length");
  // Below every place from the top down to the last one that is not smaller.
  int place = kTablePlaces;
  while (place > 0 && before[std::size_t(place - 1)] < score) --place;
  Check(place < kTablePlaces && after[std::size_t(place)] == score, "a record at the wrong place");
  for (int i = 0; i < place; ++i)
    Check(after[std::size_t(i)] == before[std::size_t(i)], "a record moved a better place");
  Check(Core().Table.TenthScore == after[kTablePlaces - 1], "TenthScore is not place ten");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::vector<HiScoreEntry> entries = ParseHiScores(bytes);
  const std::size_t read = entries.size();
  CompleteTable(entries);
  Check(entries.size() == std::max<std::size_t>(read, kTablePlaces), "a table of the wrong length");
  for (int i = 0; i < kTablePlaces; ++i)
    Check(ParseScore(ShownScore(entries[std::size_t(i)])).has_value(),
          "a ranked place without a score");
  // What the game writes, it reads back as the same places, byte for byte.
  const std::vector<HiScoreEntry> again = ParseHiScores(FormatHiScores(entries));
  Check(again.size() == entries.size(), "a written table reads back with another length");
  for (std::size_t i = 0; i < entries.size(); ++i)
    Check(again[i].Name == entries[i].Name && again[i].Score == entries[i].Score,
          "a written entry reads back changed");

  // The game's own table, read from this file, takes a record at place ten and one at the top.
  WriteFile("sources/HiScore.dat", data, size);
  Core().ReadTable();
  Check(Core().Table.TenthScore == Scores()[kTablePlaces - 1], "TenthScore is not place ten");
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The game ranks only a score above place ten.
  if (Core().Table.TenthScore < kMax) Rank(Core().Table.TenthScore + 1);
  if (Core().Table.TopScore < kMax && Core().Table.TopScore + 1 > Core().Table.TenthScore)
    Rank(Core().Table.TopScore + 1);
  Game().TakeLog();
  return 0;
}
