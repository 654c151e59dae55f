#include "view/Startup.h"

#include "core/Errors.h"
#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/game/Game.h"
#include "view/Language.h"

namespace fs = std::filesystem;

namespace {

// A sound too large to be one plays as silence, as one that holds no wave does.
std::vector<std::uint8_t> ReadSound(const fs::path& file) {
  try {
    // Only an oversized file becomes silence; other read errors go on to the caller.
    return ReadWholeFile(file, kSoundFileCap);
  } catch (const EFileTooLarge&) {
    return {};
  }
}

// The cursor and the life icon come from the working directory in a build.
class TGameFiles : public TGameData {
 public:
  TGameFiles(const TGamePaths& paths, TPictures& pictures, TSounds& sounds)
      : paths_(paths), pictures_(pictures), sounds_(sounds) {}

  void LoadDecorations() override {
    pictures_.LoadDecorations(paths_.ExeDir);
    pictures_.ChoosePlate(Language() == TLanguage::English);
  }
  bool LoadCursor() override { return pictures_.LoadCursor(Images() / "cursor.cur"); }
  void LoadLifeIcon() override { pictures_.LoadLifeIcon(Images() / "Life.bmp"); }
  void LoadHero() override { pictures_.LoadHero(paths_.ExeDir); }
  void LoadSounds() override {
    sounds_.Ham = ReadSound(paths_.ExeDir / "sounds" / "Ham.wav");
    sounds_.Killed = ReadSound(paths_.ExeDir / "sounds" / "Killed.wav");
  }
  void LoadRobots() override { pictures_.LoadRobots(paths_.ExeDir); }
  void LoadTiles() override { pictures_.LoadTiles(paths_.ExeDir); }
  bool StartedElsewhere() const override {
    // Only an empty WorkDir depends on the current directory. If the two folders cannot be
    // compared, equivalent gives false and the answer is true.
    if (!paths_.WorkDir.empty()) return false;
    std::error_code ec;
    return !fs::equivalent(fs::current_path(ec), paths_.ExeDir, ec);
  }

 private:
  // With an empty WorkDir this is plain "images", relative to the current directory.
  fs::path Images() const { return paths_.WorkDir / "images"; }

  const TGamePaths& paths_;
  TPictures& pictures_;
  TSounds& sounds_;
};

}  // namespace

void StartGame(TGame& game, TPictures& pictures, TSounds& sounds) {
  RemoveLeftovers(game.Paths().TableFile.parent_path());
  if (game.Paths().SavesFile.parent_path() != game.Paths().TableFile.parent_path())
    RemoveLeftovers(game.Paths().SavesFile.parent_path());
  TGameFiles files(game.Paths(), pictures, sounds);
  game.Start(files);
}
