#include "view/Startup.h"

#include "core/Errors.h"
#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/game/Game.h"
#include "core/text/Texts.h"

namespace fs = std::filesystem;

namespace {

// A sound too large to be one plays as silence, as one that holds no wave does.
std::vector<std::uint8_t> ReadSound(const fs::path& file) {
  try {
    return ReadWholeFile(file, kSoundFileCap);
  } catch (const EFileTooLarge&) {
    return {};
  }
}

bool StartedElsewhere(const TGamePaths& paths) {
  if (!paths.WorkDir.empty()) return false;
  std::error_code ec;
  return !fs::equivalent(fs::current_path(ec), paths.ExeDir, ec);
}

}  // namespace

void StartGame(TGame& game, TPictures& pictures, TSounds& sounds) {
  const fs::path exeDir = game.Paths().ExeDir;
  const fs::path images = game.Paths().WorkDir / "images";
  try {
    pictures.LoadDecorations(exeDir);
    // The cursor and the life icon come from the working directory in a build.
    if (!pictures.LoadCursor(images / "cursor.cur"))
      game.Events().ShowMessage(texts::kCursorMissing);
    try {
      pictures.LoadLifeIcon(images / "Life.bmp");
    } catch (const EFOpenError& error) {
      // The first picture looked for in the working directory: a game started
      // from another folder fails here, while in its own folder the picture is
      // simply missing.
      if (StartedElsewhere(game.Paths()))
        throw EFOpenError(
            TText(texts::kStartFromFolder, {error.Message(), exeDir.generic_string()}));
      throw;
    }
    pictures.LoadHero(exeDir);
    sounds.Ham = ReadSound(exeDir / "sounds" / "Ham.wav");
    sounds.Killed = ReadSound(exeDir / "sounds" / "Killed.wav");
    pictures.LoadRobots(exeDir);
    pictures.LoadTiles(exeDir);
    game.Create();
    game.ReadTable();
  } catch (const EGameError& error) {
    throw StartupError(TText(texts::kCannotStart, {error.Message()}));
  } catch (const std::exception& error) {
    throw StartupError(TText(texts::kCannotStart, {std::string(error.what())}));
  }
}
