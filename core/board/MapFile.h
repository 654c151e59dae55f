#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/board/Geometry.h"
#include "core/text/Text.h"

class TFileStore;

// A map file holds one character a cell, row by row; the byte 26 ends it early.
constexpr int kMapCells = kRows * kCols;
constexpr unsigned char kMapEndOfFile = 26;
constexpr int kRobotsNeeded = 4;

// The characters a map cell may be: dot, floor, the starts, the walls.
constexpr bool IsMapCharacter(unsigned char c) {
  return c == 'D' || c == 'V' || c == 'P' || c == 'R' || (c >= '0' && c <= '9');
}

// A byte that is no cell, as the player is told about it.
TText DescribeMapByte(unsigned char c);

// A board cell, both numbers from 1 as the game counts them; row 0 for none.
struct TMapCell {
  int Row = 0;
  int Col = 0;
  bool operator==(const TMapCell&) const = default;
};

// The cell of a map file's character number index, counting from 0.
TMapCell MapCellAt(int index);

// A map file taken apart. The cells run as far as the file holds map
// characters, and floor follows; the tail is what followed all 384 of them.
struct TMapText {
  std::string Cells;
  std::string Tail;
  int BadCell = -1;  // the first cell whose byte is no map character, or -1
  unsigned char BadByte = 0;
  bool Whole() const { return BadCell < 0; }
};

TMapText ParseMap(const std::vector<std::uint8_t>& bytes);

// Something about a map that the game or a player would not like.
struct TMapProblem {
  enum TKind { NoHeroStart, SecondHeroStart, FifthRobot, FewRobots, Unreachable, BoxedRobot };
  TKind Kind = NoHeroStart;
  TMapCell Cell;  // where to look; none for a problem of the whole map
  int Count = 0;  // the robots for FewRobots, the dots for Unreachable
  TText Text() const;
  // The game will not play a map with this problem.
  bool Refused() const { return Kind == NoHeroStart || Kind == FifthRobot; }
  // Playable as it is, only not as the levels are made.
  bool Warning() const { return Kind == FewRobots; }
  bool operator==(const TMapProblem&) const = default;
};

// The problems of 384 map characters, in the order of the board.
std::vector<TMapProblem> MapProblems(const std::string& cells);
// Every cell of the walled-off parts that hold dots the hero cannot reach from
// its start, in the order of the board; none without a start.
std::vector<TMapCell> UnreachableCells(const std::string& cells);

// Why the game refuses the map, in its words, naming the file; empty when it plays it.
TText MapRefusal(const TMapText& map, const std::string& file);

// Reads a map file whole and checks it as the game does, before anything of
// it is used. Raises EInOutError when the file cannot be read and
// EConvertError with the refusal.
TMapText ReadMap(const std::string& file);
// The same from where the game keeps its files.
TMapText ReadMap(const std::string& file, const TFileStore& files);

// A map file judged as the game and the editor judge it: the game's refusal
// (or why the file cannot be read) and the editor's problems. Errors keep the
// game from playing the map or the editor from passing it; warnings do not.
struct TMapCheck {
  std::vector<TText> Errors;
  std::vector<TText> Warnings;
};

TMapCheck CheckMap(const std::string& file);
