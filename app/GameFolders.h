#pragma once

#include <filesystem>

#include "core/game/Game.h"

// Where the game reads and writes its files. Run from a build folder or a
// per-user install, the game folder beside the executable holds everything and
// a few files are taken from the working directory. Installed in the system
// folders, the data is read-only and each player's high-score table and saved
// games live in $XDG_DATA_HOME/hltavec.
struct GameFolders {
  bool system = false;
  // images/, maps/, sounds/ and the shipped sources/HiScore.dat.
  std::filesystem::path data;
  // System mode only: the player's sources/HiScore.dat and sources/saves.sav.
  std::filesystem::path user;
};

// SYSTEM_DATA is the package's data folder, empty in other builds. The game runs
// from the system folders only when there is one and no images/ stands beside
// the executable, so a package build still plays from its own build folder.
GameFolders LocateGameFolders(const std::filesystem::path& exeDir,
                              const std::filesystem::path& systemData);
// With the data folder this build was made for, if any.
GameFolders LocateGameFolders(const std::filesystem::path& exeDir);

// $XDG_DATA_HOME/hltavec, or ~/.local/share/hltavec; empty when there is no home.
std::filesystem::path UserDataFolder();

// In system mode, creates the player's folder and starts the high-score table
// from the shipped one when the player has none. Returns a message for the
// player when that fails, else an empty text; the shipped data is only read.
TText PrepareUserFolder(const GameFolders& folders);

// The game's files in these folders: in system mode the player's table and
// saves, and the pictures that a build reads from the working directory taken
// from the data folder.
TGamePaths PathsIn(const GameFolders& folders);

// Where the editor's file dialogs start: maps/ of the player's own data (the
// game folder of a build, the player's folder of an installed game).
std::filesystem::path PlayerMapsFolder(const GameFolders& folders);
// A level map the game came with: maps/level_N.map of the data folder. The
// editor saves such a map elsewhere unless the player insists.
bool IsShippedLevel(const GameFolders& folders, const std::filesystem::path& file);
