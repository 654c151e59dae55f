/*
 * Holds one map as a flat string of cells and edits it, with undo, redo and loading and saving.
 * Each edit ends in one routine that changes a single cell and notes its old and new character in
 * the open stroke. Closing a stroke makes it one undo step and drops the redo steps. Undo and redo
 * write the noted characters straight back, so they record nothing new. Whether the map counts as
 * modified comes from comparing its cells with a copy taken at the last reset or save.
 */
#include "core/editor/MapEditor.h"

#include <algorithm>

#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/text/Texts.h"

namespace {

constexpr char kFloor = 'V';
constexpr char kHeroStart = 'P';
// A new map's cells stand on one line, as the shipped maps do.
const std::string kLineEnd = "\r\n";

}  // namespace

TMapEditor::TMapEditor() { New(); }

bool TMapEditor::IsTool(char c) { return IsMapCharacter(static_cast<unsigned char>(c)); }

void TMapEditor::Reset(std::string cells, std::string tail) {
  cells_ = std::move(cells);
  // Copied after the move, so a freshly loaded or new map compares as unmodified.
  saved_ = cells_;
  tail_ = std::move(tail);
  undo_.clear();
  redo_.clear();
  stroke_.clear();
  inStroke_ = false;
  cursor_ = {1, 1};
}

void TMapEditor::New() { Reset(std::string(kMapCells, kFloor), kLineEnd); }

TText TMapEditor::Load(const std::filesystem::path& file) {
  // A read that throws leaves here before any member is touched.
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file, kMapFileCap);
  if (bytes.empty()) {
    // Nothing to show of it: a new map that saves into it.
    New();
    return TText(texts::kEditorEmptyFile, {file.generic_string()});
  }
  TMapText map = ParseMap(bytes);
  if (!map.Whole()) {
    // The game stops reading here, and says so in the same words.
    const TText why = MapRefusal(map, file.generic_string());
    // The refusal text is built first, because this moves the cells out of the map. The file's own
    // tail is dropped for a plain line end.
    Reset(std::move(map.Cells), kLineEnd);
    return TText(texts::kEditorLoadedDamaged, {why});
  }
  Reset(std::move(map.Cells), std::move(map.Tail));
  return {};
}

std::vector<std::uint8_t> TMapEditor::Bytes() const {
  std::vector<std::uint8_t> bytes(cells_.begin(), cells_.end());
  bytes.insert(bytes.end(), tail_.begin(), tail_.end());
  return bytes;
}

void TMapEditor::Save(const std::filesystem::path& file) {
  ReplaceFile(file, Bytes());
  // Reached only when the write succeeded. The undo steps stay, so undoing past a save makes the
  // map modified again.
  saved_ = cells_;
}

void TMapEditor::BeginStroke() {
  // A stroke still open is closed as its own step, not merged into the new one.
  EndStroke();
  inStroke_ = true;
}

void TMapEditor::EndStroke() {
  inStroke_ = false;
  // A stroke that changed nothing adds no undo step and keeps the redo steps.
  if (stroke_.empty()) return;
  undo_.push_back(std::move(stroke_));
  stroke_.clear();
  redo_.clear();
}

void TMapEditor::Put(int index, char c) {
  char& cell = cells_[std::size_t(index)];
  if (cell == c) return;
  // One stroke may note a cell twice: V to D to R gives V,D then D,R.
  stroke_.push_back({index, cell, c});
  cell = c;
}

void TMapEditor::PaintOne(int row, int col, char c) {
  // There is one hero start: placing it moves it.
  if (c == kHeroStart)
    for (int k = 0; k < kMapCells; ++k)
      if (cells_[std::size_t(k)] == kHeroStart) Put(k, kFloor);
  Put(Index(row, col), c);
}

void TMapEditor::Paint(int row, int col, char c) {
  if (row < 1 || row > kRows || col < 1 || col > kCols || !IsTool(c)) return;
  // Only the call that opened the stroke closes it, so painting inside a drag or fill joins the
  // caller's step.
  const bool own = !inStroke_;
  if (own) BeginStroke();
  PaintOne(row, col, c);
  // The start is one cell; its mirror images would only move it again.
  if (c != kHeroStart) {
    // Counted from 1, row 1 mirrors to kRows and row 2 to kRows - 1.
    const int mirrorRow = kRows + 1 - row, mirrorCol = kCols + 1 - col;
    if (MirrorLeftRight) PaintOne(row, mirrorCol, c);
    if (MirrorTopBottom) PaintOne(mirrorRow, col, c);
    if (MirrorLeftRight && MirrorTopBottom) PaintOne(mirrorRow, mirrorCol, c);
  }
  if (own) EndStroke();
}

void TMapEditor::PaintRectangle(TMapCell from, TMapCell to, char c) {
  const bool own = !inStroke_;
  if (own) BeginStroke();
  // Newest first, so a cell noted twice ends with its oldest character. After a plain call the
  // stroke is empty and nothing is restored.
  for (auto change = stroke_.rbegin(); change != stroke_.rend(); ++change)
    cells_[std::size_t(change->Index)] = change->Before;
  stroke_.clear();
  if (c == kHeroStart) {
    Paint(to.Row, to.Col, c);
  } else {
    for (int row = std::min(from.Row, to.Row); row <= std::max(from.Row, to.Row); ++row)
      for (int col = std::min(from.Col, to.Col); col <= std::max(from.Col, to.Col); ++col)
        Paint(row, col, c);
  }
  if (own) EndStroke();
}

void TMapEditor::FillFrom(int row, int col, char c) {
  if (row < 1 || row > kRows || col < 1 || col > kCols || !IsTool(c)) return;
  const bool own = !inStroke_;
  if (own) BeginStroke();
  if (c == kHeroStart) {
    Paint(row, col, c);
  } else {
    const char was = At(row, col);
    std::vector<bool> seen(kMapCells, false);
    std::vector<int> todo{Index(row, col)};
    // Marked when queued, not when taken out, so a cell with several like neighbours enters the
    // list once.
    seen[std::size_t(todo.back())] = true;
    std::vector<int> part;
    while (!todo.empty()) {
      const int k = todo.back();
      todo.pop_back();
      part.push_back(k);
      const TMapCell cell = MapCellAt(k);
      const std::pair<int, int> steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (const auto& [down, across] : steps) {
        const int r = cell.Row + down, q = cell.Col + across;
        if (r < 1 || r > kRows || q < 1 || q > kCols) continue;
        const int next = Index(r, q);
        if (seen[std::size_t(next)] || cells_[std::size_t(next)] != was) continue;
        seen[std::size_t(next)] = true;
        todo.push_back(next);
      }
    }
    // Found first, painted after: mirrored cells must not join the part.
    for (int k : part) Paint(MapCellAt(k).Row, MapCellAt(k).Col, c);
  }
  if (own) EndStroke();
}

void TMapEditor::SetCursor(int row, int col) {
  cursor_ = {std::clamp(row, 1, kRows), std::clamp(col, 1, kCols)};
}

void TMapEditor::MoveCursor(int rows, int cols) {
  SetCursor(cursor_.Row + rows, cursor_.Col + cols);
}

bool TMapEditor::Type(char c) {
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  if (!IsTool(c)) return false;
  Paint(cursor_.Row, cursor_.Col, c);
  // On to the next row after the last column; the last cell is where it ends.
  const int next = std::min(Index(cursor_.Row, cursor_.Col) + 1, kMapCells - 1);
  cursor_ = MapCellAt(next);
  return true;
}

void TMapEditor::Backspace() {
  // On the first cell the cursor stays put, and that cell still becomes floor.
  cursor_ = MapCellAt(std::max(Index(cursor_.Row, cursor_.Col) - 1, 0));
  Paint(cursor_.Row, cursor_.Col, kFloor);
}

bool TMapEditor::Undo() {
  // A stroke still open is closed first and is then the one undone.
  EndStroke();
  if (undo_.empty()) return false;
  const std::vector<Change> stroke = std::move(undo_.back());
  undo_.pop_back();
  for (auto change = stroke.rbegin(); change != stroke.rend(); ++change)
    cells_[std::size_t(change->Index)] = change->Before;
  redo_.push_back(stroke);
  return true;
}

bool TMapEditor::Redo() {
  // If an open stroke has changes, closing it empties the redo steps and this returns false.
  EndStroke();
  if (redo_.empty()) return false;
  const std::vector<Change> stroke = std::move(redo_.back());
  redo_.pop_back();
  // Oldest first, the reverse of undo, so a cell noted twice ends with its last character.
  for (const Change& change : stroke) cells_[std::size_t(change.Index)] = change.After;
  undo_.push_back(stroke);
  return true;
}

std::vector<TMapCell> TMapEditor::FramedCells() const {
  std::vector<TMapCell> cells = UnreachableCells(cells_);
  for (const TMapProblem& problem : Problems())
    if (problem.Cell.Row != 0) cells.push_back(problem.Cell);
  const auto order = [](TMapCell a, TMapCell b) {
    return std::pair(a.Row, a.Col) < std::pair(b.Row, b.Col);
  };
  // Sorting puts equal cells side by side, which unique needs to drop a cell that is both
  // unreachable and a problem.
  std::sort(cells.begin(), cells.end(), order);
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}
