#pragma once

#include <cstdint>

#include "core/board/Rect.h"

constexpr int kRows = 16;
constexpr int kCols = 24;
constexpr int kCellSize = 25;
constexpr int kStripHeight = 40;  // the status strip above the board
constexpr int kTileCount = 11;
constexpr int kFloorTile = 0;
constexpr int kDotTile = 10;
// The window's picture: the strip above the board.
constexpr int kPictureWidth = kCols * kCellSize, kPictureHeight = kStripHeight + kRows * kCellSize;
// Where the game-over plate shows.
constexpr TRect kGameOverPlate{200, 195, 201, 49};

constexpr int CellLeft(int col) { return (col - 1) * kCellSize; }
constexpr int CellTop(int row) { return (row - 1) * kCellSize + kStripHeight; }

// -1, 0 or +1 by the sign of value.
constexpr std::int32_t Sign(std::int32_t value) { return value > 0 ? 1 : value == 0 ? 0 : -1; }
