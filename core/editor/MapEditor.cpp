#include "core/editor/MapEditor.h"

#include <algorithm>
#include <deque>

#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/text/Texts.h"

namespace {

constexpr char kFloor = 'V';
constexpr char kHeroStart = 'P';
constexpr char kRobotStart = 'R';
constexpr int kRobotsNeeded = 4;
// A new map's cells stand on one line, as the shipped maps do.
const std::string kLineEnd = "\r\n";

bool Passable(char c) { return c == 'D' || c == kFloor || c == kHeroStart || c == kRobotStart; }
bool HasDot(char c) { return c == 'D' || c == kRobotStart; }

TMapCell CellOf(int index) { return {index / kCols + 1, index % kCols + 1}; }

std::vector<int> Neighbours(int index) {
  const TMapCell cell = CellOf(index);
  std::vector<int> next;
  if (cell.Row > 1) next.push_back(index - kCols);
  if (cell.Row < kRows) next.push_back(index + kCols);
  if (cell.Col > 1) next.push_back(index - 1);
  if (cell.Col < kCols) next.push_back(index + 1);
  return next;
}

// Marks every floor cell reachable from start (itself included) and returns
// how many of them hold a dot.
int Flood(const std::string& cells, int start, std::vector<bool>& reached) {
  int dots = 0;
  std::deque<int> todo{start};
  reached[std::size_t(start)] = true;
  while (!todo.empty()) {
    const int k = todo.front();
    todo.pop_front();
    if (HasDot(cells[std::size_t(k)])) ++dots;
    for (int n : Neighbours(k))
      if (!reached[std::size_t(n)] && Passable(cells[std::size_t(n)])) {
        reached[std::size_t(n)] = true;
        todo.push_back(n);
      }
  }
  return dots;
}

}  // namespace

TText TMapProblem::Text() const {
  TText text;
  switch (Kind) {
    case NoHeroStart:
      text = texts::kProblemNoHeroStart;
      break;
    case SecondHeroStart:
      text = texts::kProblemSecondHeroStart;
      break;
    case FifthRobot:
      text = texts::kProblemFifthRobot;
      break;
    case FewRobots:
      text = TText(texts::kProblemFewRobots, {std::to_string(Count)});
      break;
    case Unreachable:
      text = TText(texts::kProblemUnreachable, {std::to_string(Count)});
      break;
    case BoxedRobot:
      text = texts::kProblemBoxedRobot;
      break;
  }
  if (Cell.Row == 0) return text;
  return TText(texts::kProblemAt, {text, std::to_string(Cell.Row), std::to_string(Cell.Col)});
}

TMapEditor::TMapEditor() { New(); }

bool TMapEditor::IsTool(char c) { return IsMapCharacter(static_cast<unsigned char>(c)); }

void TMapEditor::Reset(std::string cells, std::string tail) {
  cells_ = std::move(cells);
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
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file, kMapFileCap);
  const std::size_t end = std::find(bytes.begin(), bytes.end(), kMapEndOfFile) - bytes.begin();
  std::string cells(kMapCells, kFloor);
  for (int k = 0; k < kMapCells; ++k) {
    const unsigned char c = std::size_t(k) < end ? bytes[std::size_t(k)] : kMapEndOfFile;
    if (!IsMapCharacter(c)) {
      // The game stops reading here, and says so in the same words.
      const TMapCell cell = CellOf(k);
      const TText why(texts::kNoCell, {DescribeMapByte(c)});
      Reset(cells, kLineEnd);
      return TText(texts::kBadMap, {file.generic_string(), why, std::to_string(cell.Row),
                                    std::to_string(cell.Col)});
    }
    cells[std::size_t(k)] = char(c);
  }
  Reset(cells, std::string(bytes.begin() + kMapCells, bytes.end()));
  return {};
}

std::vector<std::uint8_t> TMapEditor::Bytes() const {
  std::vector<std::uint8_t> bytes(cells_.begin(), cells_.end());
  bytes.insert(bytes.end(), tail_.begin(), tail_.end());
  return bytes;
}

void TMapEditor::Save(const std::filesystem::path& file) {
  ReplaceFile(file, Bytes());
  saved_ = cells_;
}

void TMapEditor::BeginStroke() {
  EndStroke();
  inStroke_ = true;
}

void TMapEditor::EndStroke() {
  inStroke_ = false;
  if (stroke_.empty()) return;
  undo_.push_back(std::move(stroke_));
  stroke_.clear();
  redo_.clear();
}

void TMapEditor::Put(int index, char c) {
  char& cell = cells_[std::size_t(index)];
  if (cell == c) return;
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
  const bool own = !inStroke_;
  if (own) BeginStroke();
  PaintOne(row, col, c);
  // The start is one cell; its mirror images would only move it again.
  if (c != kHeroStart) {
    const int mirrorRow = kRows + 1 - row, mirrorCol = kCols + 1 - col;
    if (MirrorLeftRight) PaintOne(row, mirrorCol, c);
    if (MirrorTopBottom) PaintOne(mirrorRow, col, c);
    if (MirrorLeftRight && MirrorTopBottom) PaintOne(mirrorRow, mirrorCol, c);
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
  cursor_ = CellOf(next);
  return true;
}

void TMapEditor::Backspace() {
  cursor_ = CellOf(std::max(Index(cursor_.Row, cursor_.Col) - 1, 0));
  Paint(cursor_.Row, cursor_.Col, kFloor);
}

bool TMapEditor::Undo() {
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
  EndStroke();
  if (redo_.empty()) return false;
  const std::vector<Change> stroke = std::move(redo_.back());
  redo_.pop_back();
  for (const Change& change : stroke) cells_[std::size_t(change.Index)] = change.After;
  undo_.push_back(stroke);
  return true;
}

std::vector<TMapProblem> TMapEditor::Problems() const {
  std::vector<TMapProblem> problems;
  std::vector<int> starts, robots;
  for (int k = 0; k < kMapCells; ++k) {
    if (cells_[std::size_t(k)] == kHeroStart) starts.push_back(k);
    if (cells_[std::size_t(k)] == kRobotStart) robots.push_back(k);
  }
  if (starts.empty()) problems.push_back({TMapProblem::NoHeroStart, {}, 0});
  // The game puts the hero on the last start it reads.
  for (std::size_t n = 0; n + 1 < starts.size(); ++n)
    problems.push_back({TMapProblem::SecondHeroStart, CellOf(starts[n]), 0});
  if (robots.size() < kRobotsNeeded)
    problems.push_back({TMapProblem::FewRobots, {}, int(robots.size())});
  for (std::size_t n = 0; n < robots.size(); ++n) {
    if (n >= kRobotsNeeded) problems.push_back({TMapProblem::FifthRobot, CellOf(robots[n]), 0});
    const std::vector<int> next = Neighbours(robots[n]);
    if (std::none_of(next.begin(), next.end(),
                     [&](int k) { return Passable(cells_[std::size_t(k)]); }))
      problems.push_back({TMapProblem::BoxedRobot, CellOf(robots[n]), 0});
  }
  if (!starts.empty()) {
    std::vector<bool> reached(kMapCells, false);
    Flood(cells_, starts.back(), reached);
    // One problem for each walled-off part, at its first dot.
    for (int k = 0; k < kMapCells; ++k)
      if (!reached[std::size_t(k)] && HasDot(cells_[std::size_t(k)]))
        problems.push_back({TMapProblem::Unreachable, CellOf(k), Flood(cells_, k, reached)});
  }
  std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) {
    return std::pair(a.Cell.Row, a.Cell.Col) < std::pair(b.Cell.Row, b.Cell.Col);
  });
  return problems;
}
