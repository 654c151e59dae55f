#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/replay/ReplayFile.h"
#include "core/game/Game.h"

// A replay made ready to play: the table, the saves and the maps it carries
// written into a folder of its own, gone with it, so that playing it reads and
// writes none of the player's files.
class TStagedReplay {
 public:
  // text: the replay file's; game: where the game's own files are. Raises
  // std::runtime_error with the reason when the replay cannot be played.
  TStagedReplay(const std::string& text, const TGamePaths& game);
  ~TStagedReplay();
  TStagedReplay(const TStagedReplay&) = delete;
  TStagedReplay& operator=(const TStagedReplay&) = delete;

  const TReplayHeader& Header() const { return replay_.Header; }
  // The lines to play, each "open" pointing at its map here.
  const std::vector<std::string>& Lines() const { return lines_; }
  // The game's paths with the table and saves taken from the replay.
  const TGamePaths& Paths() const { return paths_; }

 private:
  TReplay replay_;
  std::filesystem::path folder_;
  std::vector<std::string> lines_;
  TGamePaths paths_;
};

// The reason a replay starts from a map the game folder does not hold, or an
// empty text.
std::string MissingStartMap(const TReplayHeader& header, const std::filesystem::path& gameFolder);
