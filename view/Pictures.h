#pragma once

#include <QImage>
#include <QPoint>
#include <filesystem>

#include "core/creatures/Picture.h"

// The pictures the game is drawn with, each read from disk once at start.
// The ones the game needs raise EFOpenError naming the file; a missing
// decoration (the badge, the game-over plate, the icons, the trophy) is empty.
class TPictures {
 public:
  void LoadDecorations(const std::filesystem::path& exeDir);
  // The mouse cursor; false when the file is missing or no cursor.
  bool LoadCursor(const std::filesystem::path& file);
  void LoadLifeIcon(const std::filesystem::path& file);
  void LoadHero(const std::filesystem::path& exeDir);
  void LoadRobots(const std::filesystem::path& exeDir);
  void LoadTiles(const std::filesystem::path& exeDir);

  // A creature's picture; a null image for none.
  const QImage& Of(const TPicture& picture) const;

  QImage Life, NewRecord, GameOver, Icon16, Icon32, Trophy;
  QImage Tiles[11];
  QImage Cursor;
  QPoint CursorHotSpot;

 private:
  QImage walk_[5][5];  // [phase][direction]
  QImage dead_[5];     // [phase]
  QImage robot_[5];    // [phase]
  QImage none_;
};

// Reads a picture file; raises EFOpenError when it is missing or no picture.
QImage LoadPicture(const std::filesystem::path& file);
// The picture as it is drawn: opaque, or with the colour of its bottom-left
// pixel see-through.
QImage DrawnPicture(const QImage& picture, bool transparent);
