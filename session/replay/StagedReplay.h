#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game/Game.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/ReplayLines.h"

// A replay made ready to play: the table, the saves and the maps it carries
// written into a folder of its own, gone with it, so that playing it reads and
// writes none of the player's files.
class TStagedReplay {
 public:
  // text: the replay file's; game: where the game's own files are. Raises
  // std::runtime_error with the reason when the replay cannot be played: it is
  // damaged, or holds a line no replay may hold (CheckReplayLines), before
  // anything is written.
  TStagedReplay(const std::string& text, const TGamePaths& game,
                std::int64_t mostGameTime = kReplayMostGameTime);
  ~TStagedReplay();
  TStagedReplay(const TStagedReplay&) = delete;
  TStagedReplay& operator=(const TStagedReplay&) = delete;

  const TReplayHeader& Header() const { return replay_.Header; }
  // The lines to play, each "open" pointing at its map here.
  const std::vector<std::string>& Lines() const { return lines_; }
  // The game's paths with the table and saves taken from the replay.
  const TGamePaths& Paths() const { return paths_; }
  // The folder it plays in; every file its game writes goes there.
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  TReplay replay_;
  std::filesystem::path folder_;
  std::vector<std::string> lines_;
  TGamePaths paths_;
};

// The reason a replay starts from a map the game folder does not hold, or an
// empty text.
std::string MissingStartMap(const TReplayHeader& header, const std::filesystem::path& gameFolder);

// The folders replays are staged in, in temp (the system's temporary folder by
// default), are named after the process that plays them: those whose process
// has died (killed while it played) are removed. A program that plays replays
// calls it once as it starts.
void RemoveStaleReplayFolders(std::filesystem::path temp = {});
