/*
 * Picks between two layouts, everything in the game folder or read-only system data plus a folder
 * per user, and turns the choice into paths. LocateGameFolders decides, and its `system` flag
 * steers the functions that are handed the result. PathsIn computes paths and creates nothing;
 * making the player's folder and first table is left to PrepareUserFolder.
 */
#include "app/GameFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/text/Texts.h"

namespace fs = std::filesystem;

namespace {

// Unset, empty and relative values all come back as an empty path, so callers need to test only
// for that.
fs::path AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  // A relative XDG path is to be ignored, and a relative home would follow the
  // working directory.
  if (!value || !*value || !fs::path(value).is_absolute()) return {};
  return value;
}

}  // namespace

GameFolders LocateGameFolders(const fs::path& exeDir, const fs::path& systemData) {
  std::error_code ec;
  // With an error_code a folder that is missing or cannot be examined counts as absent instead of
  // throwing.
  if (systemData.empty() || fs::is_directory(exeDir / "images", ec) ||
      !fs::is_directory(systemData, ec))
    return {false, exeDir, {}};
  return {true, systemData, UserDataFolder()};
}

GameFolders LocateGameFolders(const fs::path& exeDir) {
#ifdef HLTAVEC_SYSTEM_DATA_DIR
  return LocateGameFolders(exeDir, HLTAVEC_SYSTEM_DATA_DIR);
#else
  return LocateGameFolders(exeDir, {});
#endif
}

fs::path UserDataFolder() {
  if (fs::path xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "hltavec";
  fs::path home = AbsoluteEnv("HOME");
  if (home.empty()) {
    // Started without a home in the environment, e.g. by a service.
    const passwd* entry = getpwuid(getuid());
    // The entry is null for a user the system does not know, and it points into storage of the C
    // library, so the path is copied out at once.
    if (entry && entry->pw_dir && fs::path(entry->pw_dir).is_absolute()) home = entry->pw_dir;
  }
  if (home.empty()) return {};
  return home / ".local" / "share" / "hltavec";
}

TText PrepareUserFolder(const GameFolders& folders) {
  if (!folders.system) return {};
  if (folders.user.empty()) return TText(texts::kPlaysWithoutFiles, {texts::kNoHomeFolder});
  const fs::path sources = folders.user / "sources";
  std::error_code ec;
  // A folder that is there already is no error, so later starts pass through here as well.
  fs::create_directories(sources, ec);
  if (ec || !fs::is_directory(sources))
    return TText(texts::kPlaysWithoutFiles,
                 {TText(texts::kCannotCreateFolder, {sources.string(), ec.message()})});

  const fs::path table = sources / "HiScore.dat";
  const fs::path shipped = folders.data / "sources" / "HiScore.dat";
  // symlink_status looks at a link itself: even a link leading nowhere counts as the player's
  // table and is left alone. Without a shipped table there is nothing to copy, which is no failure
  // either.
  if (fs::exists(fs::symlink_status(table, ec)) || !fs::exists(shipped, ec)) return {};
  // Two copies of the game may start at once: whichever comes second finds the
  // table there and leaves it.
  try {
    UpdateFile(table, kTableFileCap,
               [&](const std::optional<std::vector<std::uint8_t>>&)
                   -> std::optional<std::vector<std::uint8_t>> {
                 std::error_code missing;
                 if (fs::exists(fs::symlink_status(table, missing))) return std::nullopt;
                 return ReadWholeFile(shipped, kTableFileCap);
               });
  } catch (const EGameError& error) {
    return TText(texts::kCannotCopyTable, {table.string(), error.Message()});
  }
  return {};
}

TGamePaths PathsIn(const GameFolders& folders) {
  if (!folders.system)
    // The saved games and two pictures are looked for in the working directory.
    return {folders.data,
            folders.data / "sources" / "HiScore.dat",
            fs::path("sources") / "saves.sav",
            {}};
  return {folders.data, folders.user / "sources" / "HiScore.dat",
          folders.user / "sources" / "saves.sav", folders.data};
}

std::filesystem::path PlayerMapsFolder(const GameFolders& folders) {
  return (folders.system ? folders.user : folders.data) / "maps";
}

bool IsShippedLevel(const GameFolders& folders, const std::filesystem::path& file) {
  std::error_code error;
  // Both sides are resolved, so links and ".." in the path do not hide a shipped map, and the file
  // need not exist yet.
  const auto folder = std::filesystem::weakly_canonical(file, error).parent_path();
  const auto shipped = std::filesystem::weakly_canonical(folders.data / "maps", error);
  if (error || folder != shipped) return false;
  const std::string name = file.filename().string();
  const std::string head = "level_", tail = ".map";
  // At least one character must stand between head and tail: "level_.map" has 10, just 6 + 4, and
  // is refused. "level_12.map" has 12 and leaves "12". The length is tested first because the
  // subtraction below would wrap for a shorter name.
  if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const std::string number = name.substr(head.size(), name.size() - head.size() - tail.size());
  return number.find_first_not_of("0123456789") == std::string::npos;
}
