/*
 * Gives a replay a temporary folder of its own, filled on construction and removed on destruction,
 * and points the table and saves paths into it.
 */
#include "runner/StagedReplay.h"

#include <stdlib.h>

#include <stdexcept>

TStagedReplay::TStagedReplay(const std::string& text, const TGamePaths& game)
    : replay_(ParseReplay(text)), paths_(game) {
  std::string name = (std::filesystem::temp_directory_path() / "hltavec-replay-XXXXXX").string();
  // mkdtemp replaces the X's in place, so name afterwards holds the real folder.
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder to play it in");
  folder_ = name;
  // No destructor runs for a constructor that throws, so the folder has to be removed here.
  try {
    lines_ = StageReplay(replay_, folder_);
  } catch (const std::exception& error) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    throw std::runtime_error(error.what());
  }
  paths_.TableFile = folder_ / kTableFileName;
  paths_.SavesFile = folder_ / kSavesFileName;
}

TStagedReplay::~TStagedReplay() {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::string MissingStartMap(const TReplayHeader& header, const std::filesystem::path& gameFolder) {
  std::error_code ec;
  if (header.StartMap.empty() || std::filesystem::is_regular_file(gameFolder / header.StartMap, ec))
    return {};
  return "it starts from " + header.StartMap + ", which is not in " + gameFolder.string();
}
