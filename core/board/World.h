#pragma once

#include <cstdint>
#include <string>

#include "core/board/Clock.h"
#include "core/board/Geometry.h"
#include "core/board/Pole.h"
#include "core/files/Files.h"

class THltavec;
class TRoboti;

// The board, the game clock and the state of the level flow.
class TWorld {
 public:
  TClock Timer;
  std::int32_t Level = 0;             // 0 before the first level, -1 for a map opened by hand
  std::string MapFile;                // UTF-8, as the open-file dialog or the saved game gave it
  TPole Cells[kRows + 1][kCols + 1];  // [Row][Col], both from 1
  std::int16_t DotsLeft = 0;
  bool Ranked = true;  // the game may enter the high-score table
  bool RecordReached = false;

  bool IsPassable(int row, int col) const;
  // Reads MapFile into the board and puts the hero and the robots on their
  // start cells. The whole file is read and checked first: when it raises
  // EInOutError or EConvertError, the board and the creatures are as they were.
  void LoadMap(THltavec& hero, TRoboti& robots, const TFileStore& files = DiskFiles());
  // Puts a map the game accepts (ReadMap) onto the board.
  void PutMap(const std::string& cells, THltavec& hero, TRoboti& robots);
};

constexpr int kPlayInterval = 60;
constexpr int kReadyInterval = 5000;
