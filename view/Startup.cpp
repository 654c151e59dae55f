#include "view/Startup.h"

#include "core/Errors.h"
#include "core/files/Files.h"
#include "core/game/Game.h"
#include "core/text/Texts.h"

namespace fs = std::filesystem;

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
      // from elsewhere fails here.
      throw EFOpenError(TText(texts::kStartFromFolder, {error.Message(), exeDir.generic_string()}));
    }
    pictures.LoadHero(exeDir);
    sounds.Ham = ReadWholeFile(exeDir / "sounds" / "Ham.wav");
    sounds.Killed = ReadWholeFile(exeDir / "sounds" / "Killed.wav");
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
