#include "web/Uploads.h"

#include "core/files/FileCaps.h"
#include "core/records/HiScoreFile.h"
#include "core/records/SavedGame.h"
#include "view/Language.h"

namespace {

TUploadCheck Refused(TUploadCheck::TProblem problem, int place = 0, std::string why = {}) {
  return {problem, place, std::move(why)};
}

}  // namespace

TUploadCheck CheckTableUpload(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return Refused(TUploadCheck::Empty);
  if (bytes.size() > kTableFileCap) return Refused(TUploadCheck::TooLarge);
  // The game reads any text as a table; a file of other things would show as
  // names without scores, so every place it fills must have a number.
  const std::vector<HiScoreEntry> entries = ParseHiScores(bytes);
  if (entries.empty()) return Refused(TUploadCheck::NotScores, 1);
  for (std::size_t i = 0; i < entries.size() && i < kTablePlaces; ++i)
    if (!ParseScore(entries[i].Score)) return Refused(TUploadCheck::NotScores, int(i) + 1);
  return {};
}

TUploadCheck CheckSavesUpload(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return Refused(TUploadCheck::Empty);
  if (bytes.size() > kSavedGameSize * kSlots) return Refused(TUploadCheck::TooLarge);
  if (bytes.size() % kSavedGameSize != 0) return Refused(TUploadCheck::NotSaves);
  for (std::size_t at = 0; at < bytes.size(); at += kSavedGameSize) {
    const auto decoded = DecodeSavedGame(bytes.data() + at);
    if (const auto* why = std::get_if<TText>(&decoded))
      return Refused(TUploadCheck::DamagedSlot, int(at / kSavedGameSize) + 1, Shown(*why));
  }
  return {};
}
