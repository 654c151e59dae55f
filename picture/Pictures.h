#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/creatures/Picture.h"
#include "picture/Image.h"

// The pictures the game is drawn with, each read from disk and decoded once at
// start. The ones the game needs raise EFOpenError naming the file; a missing
// decoration (the badge, the game-over plate, the icons, the trophy) is empty.
class TPictures {
 public:
  void LoadDecorations(const std::filesystem::path& exeDir);
  // The game-over plate in the player's language from now on.
  void ChoosePlate(bool english) { englishPlate_ = english; }
  // The plate chosen; the Czech one stands in for a missing English one.
  const TImage& GameOver() const {
    return englishPlate_ && !GameOverEnglish.Null() ? GameOverEnglish : GameOverCzech;
  }
  // The mouse cursor's file, checked whole and kept for the window to decode;
  // false when the file is missing or no cursor.
  bool LoadCursor(const std::filesystem::path& file);
  void LoadLifeIcon(const std::filesystem::path& file);
  void LoadHero(const std::filesystem::path& exeDir);
  void LoadRobots(const std::filesystem::path& exeDir);
  void LoadTiles(const std::filesystem::path& exeDir);

  // A creature's picture; a null image for none.
  const TImage& Of(const TPicture& picture) const;

  TImage Life, NewRecord, Icon16, Icon32, Trophy;
  TImage GameOverCzech, GameOverEnglish;
  TImage Tiles[11];
  std::vector<std::uint8_t> CursorFile;
  int CursorHotSpotX = 0, CursorHotSpotY = 0;

 private:
  TImage walk_[5][5];  // [phase][direction]
  TImage dead_[5];     // [phase]
  TImage robot_[5];    // [phase]
  TImage none_;
  bool englishPlate_ = false;
};

// Reads a picture file; raises EFOpenError when it is missing or no picture.
TImage LoadPicture(const std::filesystem::path& file);
