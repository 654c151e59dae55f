#pragma once

#include <cstdint>
#include <string>

#include "board/Geometry.h"
#include "board/Pole.h"
#include "platform/Bitmap.h"
#include "platform/Timer.h"

// The board, the game clock and the level flow.
class TWorld {
 public:
  explicit TWorld(platform::TComponent* owner);
  ~TWorld();
  TWorld(const TWorld&) = delete;
  TWorld& operator=(const TWorld&) = delete;

  platform::TTimer* Timer = nullptr;  // owned by the main window
  std::int32_t Level = 0;             // -1 for a map opened by hand
  std::string MapFile;
  platform::TBitmap Tiles[kTileCount];
  TPole* Cells[kRows + 1][kCols + 1] = {};  // [Row][Col], both from 1
  std::int16_t DotsLeft = 0;
  bool Ranked = true;
  bool RecordReached = false;

  void BuildBoard();
  void RepaintAll();
  bool IsPassable(int row, int col) const;
  // Reads MapFile into the board; raises EInOutError or EConvertError.
  void LoadMap();

  void GetReady(int interval);
  void EndReady(platform::TObject* sender);
  void Tick(platform::TObject* sender);
  void CheckRecord();
  void LifeLost();
  void NextLevel();

  platform::TNotifyEvent TickHandler();
  platform::TNotifyEvent EndReadyHandler();

 private:
  void ReplayOpenedMap();
  void LoadNumberedLevel();
  platform::TComponent* owner_;
};

constexpr int kPlayInterval = 60;
constexpr int kReadyInterval = 5000;
