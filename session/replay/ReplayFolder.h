#pragma once

#include <cstddef>  // IWYU pragma: keep (std::size_t)
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/GameFolders.h"
#include "session/replay/ReplayFile.h"

class TReplayRecorder;

// replays/ in the player's own data: the game folder of a build, the
// player's folder of an installed game.
std::filesystem::path ReplaysFolder(const GameFolders& folders);
// Beside the high-score table: which replay each of its entries was played in.
std::filesystem::path ReplayIndexFile(const TGamePaths& paths);

// A new replay's file, named by the date and time it starts; a later attempt
// in the same second gets "_2", "_3"...
std::filesystem::path ReplayFileName(const std::filesystem::path& folder, std::time_t now,
                                     int attempt = 0);
// The header of a replay whose game starts now from these files, with nothing
// private in it: the table's names of entries not played here are neutral
// ones, and a saved game names its map by the file name alone.
TReplayHeader HeaderFor(const TGamePaths& paths, std::time_t now, const std::string& language,
                        const std::string& version);

// A replay of the game that starts now, in folder (made when missing, and rid
// of what killed copies left in it), with the header of the game's files and
// language and the table's index beside its table. Raises EInOutError with a
// message for the player (texts::kReplayNotWritten) when none can be written.
std::unique_ptr<TReplayRecorder> RecordNewGame(const std::filesystem::path& folder,
                                               const TGame& game, const TGameClock& clock,
                                               const std::string& version,
                                               std::time_t now = std::time(nullptr));

// Keeps the newest `newest` replays by the time they were written, and every
// replay that an entry of the table still names in the index; the others, and
// index lines of entries the table no longer holds, go. Only files that start
// with the replay mark count; a replay being written (writing, or one another
// copy of the game has open) is never removed, nor anything else in the folder.
void KeepReplays(const std::filesystem::path& folder, const std::filesystem::path& index,
                 const std::filesystem::path& tableFile, std::size_t newest = 100,
                 const std::filesystem::path& writing = {});
// The table holds an entry played in game (from 1; 0 when not known) of this replay.
void NoteTableEntry(const std::filesystem::path& index, const std::string& name, int score,
                    const std::filesystem::path& replay, int game = 0);

// Where a table's entry was played.
struct TEntryReplay {
  std::filesystem::path File;
  int Game = 0;  // the replay's "# game N" that made it; 0 when not known: watch from the start
};
// The replay of the table's entry, when the index names one that exists.
std::optional<TEntryReplay> ReplayOfEntry(const std::filesystem::path& folder,
                                          const std::filesystem::path& index,
                                          const std::string& name, int score);
