#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/board/MapFile.h"

// The map being edited: its 384 characters, the cell cursor, the tool, the
// strokes that undo and redo as one step, the mirroring, and the map file.
class TMapEditor {
 public:
  // The palette in its order: the map's own characters.
  static constexpr const char* kTools = "DVPR0123456789";

  TMapEditor();

  // A new map: all floor, no file.
  void New();
  // Reads a map file. Returns an empty text when the game would read its cells,
  // or what to tell the player: the game's reason, the characters then kept as
  // far as they go and floor following; or that the file is empty, which then
  // holds a new map.
  // Raises EInOutError when the file cannot be read, changing nothing.
  TText Load(const std::filesystem::path& file);
  // Writes the map as the game reads it, replacing the file atomically; what
  // followed the cells in the file it came from follows them again. Raises
  // EInOutError, and the map stays unsaved.
  void Save(const std::filesystem::path& file);
  std::vector<std::uint8_t> Bytes() const;
  // Changed since it was last new, loaded or saved.
  bool Modified() const { return cells_ != saved_; }

  const std::string& Cells() const { return cells_; }
  char At(int row, int col) const { return cells_[std::size_t(Index(row, col))]; }

  char Tool = 'D';
  bool MirrorLeftRight = false;
  bool MirrorTopBottom = false;

  // A stroke: everything painted between Begin and End undoes as one step.
  // Paint outside a stroke is a stroke of its own.
  void BeginStroke();
  void Paint(int row, int col, char c);
  void EndStroke();

  // How the mouse paints with the tool: cell by cell, a filled rectangle
  // dragged from corner to corner, or a fill of the part of like cells it
  // clicks. The hero's one start is always placed on one cell.
  enum TShape : std::uint8_t { Pen, Rectangle, Fill };
  TShape Shape = Pen;
  // The stroke so far is taken back and the rectangle between the corners
  // painted instead, so a drag shows the rectangle as it grows.
  void PaintRectangle(TMapCell from, TMapCell to, char c);
  // Every cell joined to this one through cells holding the same character.
  void FillFrom(int row, int col, char c);

  // The keyboard: the cursor stays on the board.
  TMapCell Cursor() const { return cursor_; }
  void SetCursor(int row, int col);
  void MoveCursor(int rows, int cols);
  // A map character (a letter in either case) goes at the cursor, which moves
  // on as in typing text. False for any other character, which changes nothing.
  bool Type(char c);
  // The cursor steps back and its cell becomes floor.
  void Backspace();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();

  // What the game would not like, in the order of the board. Shown while
  // editing, they never stop an edit or a save.
  std::vector<TMapProblem> Problems() const { return MapProblems(cells_); }
  // The cells the board frames: where each problem is, and every cell of a
  // walled-off part with dots, in the order of the board.
  std::vector<TMapCell> FramedCells() const;

  static int Index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  static bool IsTool(char c);

 private:
  struct Change {
    int Index;
    char Before, After;
  };
  void Put(int index, char c);
  void PaintOne(int row, int col, char c);
  void Reset(std::string cells, std::string tail);

  std::string cells_, saved_;
  // What stood after the cells in the file: kept so that a file saves back as it was.
  std::string tail_;
  TMapCell cursor_{1, 1};
  std::vector<std::vector<Change>> undo_, redo_;
  std::vector<Change> stroke_;
  bool inStroke_ = false;
};
