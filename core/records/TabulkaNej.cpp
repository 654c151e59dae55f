#include "core/records/TabulkaNej.h"

#include "core/Errors.h"
#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/text/Codepage.h"

namespace {

// From place 10 upwards, past every smaller score: a tie goes below its equals,
// and place 10 leaves the table. Returns the new entry's place counted from 0,
// or -1 when the score does not beat place 10.
int RankIntoTable(std::vector<HiScoreEntry>& entries, const HiScoreEntry& entry,
                  std::int32_t score) {
  int n = kTablePlaces - 1;
  while (n >= 0 && RankedScore(entries[std::size_t(n)]) < score) --n;
  if (n == kTablePlaces - 1) return -1;
  entries.erase(entries.begin() + kTablePlaces - 1);
  entries.insert(entries.begin() + n + 1, entry);
  return n + 1;
}

}  // namespace

std::string TypeIntoName(const std::string& name, char32_t key) {
  constexpr char32_t kBackspace = 8;
  const std::size_t length = Utf8Length(name);
  if (key == kBackspace) return length > 0 ? Utf8Prefix(name, length - 1) : name;
  const std::string typed = name + Utf8Encode(key);
  return StorableName(typed) ? typed : name;
}

bool StorableName(const std::string& name) {
  return Utf8Length(name) <= kNameMax && Utf8ToCp1250(name).has_value();
}

TTabulkaNej::TTabulkaNej(std::filesystem::path file, TFileStore& files)
    : file_(std::move(file)), files_(&files) {
  // Until the file is read the table is ten empty places, so that a record can
  // always be ranked.
  CompleteTable(Entries);
}

std::vector<std::string> TTabulkaNej::jmena() const {
  std::vector<std::string> names;
  for (const HiScoreEntry& entry : Entries) names.push_back(Cp1250ToUtf8(entry.Name));
  return names;
}

std::vector<std::string> TTabulkaNej::score() const {
  std::vector<std::string> scores;
  for (std::size_t i = 0; i < Entries.size(); ++i)
    scores.push_back(Cp1250ToUtf8(i < kTablePlaces ? ShownScore(Entries[i]) : Entries[i].Score));
  return scores;
}

bool TTabulkaNej::LoadTable() {
  std::vector<HiScoreEntry> entries;
  bool read = true;
  try {
    entries = ParseHiScores(files_->Read(file_, kTableFileCap));
  } catch (const EInOutError&) {
    read = false;
  }
  // Whatever the file held, the game ranks against ten complete places.
  CompleteTable(entries);
  Entries = std::move(entries);
  if (!read) return false;
  TopScore = RankedScore(Entries[0]);
  TenthScore = RankedScore(Entries[kTablePlaces - 1]);
  HiScorer = Cp1250ToUtf8(Entries[0].Name);
  HiScore = Cp1250ToUtf8(ShownScore(Entries[0]));
  return true;
}

TTableWrite TTabulkaNej::SaveTable() {
  try {
    files_->Replace(file_, FormatHiScores(Entries));
    return TTableWrite::Written;
  } catch (const EInOutError&) {
    return TTableWrite::Failed;
  }
}

TTableWrite TTabulkaNej::ZaradNovyRekord(std::int32_t newScore) {
  const HiScoreEntry entry{Utf8ToCp1250Storable(MyName), std::to_string(newScore)};
  const int place = RankIntoTable(Entries, entry, newScore);
  JustEntered = place;
  if (place == 0) {
    HiScore = std::to_string(newScore);
    HiScorer = MyName;
    TopScore = newScore;
  }
  TenthScore = RankedScore(Entries[kTablePlaces - 1]);
  // Another copy of the game may have written the file since this one read it:
  // the entry is ranked into the table as the file holds it now, and that table
  // is the one written and shown.
  try {
    const auto written =
        files_->Update(file_, kTableFileCap,
                       [&](const std::optional<std::vector<std::uint8_t>>& current)
                           -> std::optional<std::vector<std::uint8_t>> {
                         if (!current) return FormatHiScores(Entries);
                         std::vector<HiScoreEntry> onDisk = ParseHiScores(*current);
                         CompleteTable(onDisk);
                         // Records written meanwhile may have pushed this score out of the ten.
                         JustEntered = RankIntoTable(onDisk, entry, newScore);
                         const bool ranked = JustEntered >= 0;
                         Entries = std::move(onDisk);
                         TopScore = RankedScore(Entries[0]);
                         TenthScore = RankedScore(Entries[kTablePlaces - 1]);
                         if (Entries[0].Name != entry.Name || Entries[0].Score != entry.Score) {
                           HiScorer = Cp1250ToUtf8(Entries[0].Name);
                           HiScore = Cp1250ToUtf8(ShownScore(Entries[0]));
                         }
                         if (!ranked) return std::nullopt;
                         return FormatHiScores(Entries);
                       });
    return written ? TTableWrite::Written : TTableWrite::Unchanged;
  } catch (const EInOutError&) {
    return TTableWrite::Failed;
  }
}
