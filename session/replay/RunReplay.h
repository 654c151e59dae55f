#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "view/Language.h"

// Plays a replay as hltavec-headless plays a script. The game starts from the
// high-score table and the saved games the replay carries, kept for the run in
// a folder of its own, so the game folder's table and saves are neither read
// nor written; the maps it opened come from the replay too. The replay's
// language holds unless one is given. A replay that holds what no replay may
// (CheckReplayLines) is refused before anything is played. With a shot file,
// the picture at the end goes there. The runner's exit code.
int RunReplay(const std::filesystem::path& exeDir, const std::string& text,
              std::optional<TLanguage> language, std::ostream& out, std::ostream& err,
              const std::string& shot = {});
