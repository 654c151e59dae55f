#pragma once

#include <string>

#include "core/board/Geometry.h"
#include "core/text/Text.h"

// A map file holds one character a cell, row by row; the byte 26 ends it early.
constexpr int kMapCells = kRows * kCols;
constexpr unsigned char kMapEndOfFile = 26;

// The characters a map cell may be: dot, floor, the starts, the walls.
constexpr bool IsMapCharacter(unsigned char c) {
  return c == 'D' || c == 'V' || c == 'P' || c == 'R' || (c >= '0' && c <= '9');
}

// A byte that is no cell, as the player is told about it.
TText DescribeMapByte(unsigned char c);
