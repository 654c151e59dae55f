// The map rules in one place: what a map file holds, what the game refuses,
// and what the editor and the checker point out.
#include "core/board/MapFile.h"

#include <algorithm>
#include <deque>

#include "core/Errors.h"
#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/text/Texts.h"

namespace {

constexpr char kFloor = 'V';
constexpr char kHeroStart = 'P';
constexpr char kRobotStart = 'R';

bool Passable(char c) { return c == 'D' || c == kFloor || c == kHeroStart || c == kRobotStart; }
bool HasDot(char c) { return c == 'D' || c == kRobotStart; }

std::vector<int> Neighbours(int index) {
  const TMapCell cell = MapCellAt(index);
  std::vector<int> next;
  if (cell.Row > 1) next.push_back(index - kCols);
  if (cell.Row < kRows) next.push_back(index + kCols);
  if (cell.Col > 1) next.push_back(index - 1);
  if (cell.Col < kCols) next.push_back(index + 1);
  return next;
}

// Marks every floor cell reachable from start (itself included), and puts
// them into part when one is given, start first.
void Flood(const std::string& cells, int start, std::vector<bool>& reached,
           std::vector<int>* part = nullptr) {
  std::deque<int> todo{start};
  reached[std::size_t(start)] = true;
  while (!todo.empty()) {
    const int k = todo.front();
    todo.pop_front();
    if (part) part->push_back(k);
    for (int n : Neighbours(k))
      if (!reached[std::size_t(n)] && Passable(cells[std::size_t(n)])) {
        reached[std::size_t(n)] = true;
        todo.push_back(n);
      }
  }
}

// The walled-off parts with dots the hero cannot reach from start, each from
// its first dot in the order of the board.
std::vector<std::vector<int>> WalledOffParts(const std::string& cells, int start) {
  std::vector<bool> reached(kMapCells, false);
  Flood(cells, start, reached);
  std::vector<std::vector<int>> parts;
  for (int k = 0; k < kMapCells; ++k)
    if (!reached[std::size_t(k)] && HasDot(cells[std::size_t(k)]))
      Flood(cells, k, reached, &parts.emplace_back());
  return parts;
}

TText BadMap(const std::string& file, const TText& what, TMapCell cell) {
  return TText(texts::kBadMap, {file, what, std::to_string(cell.Row), std::to_string(cell.Col)});
}

}  // namespace

TMapCell MapCellAt(int index) { return {index / kCols + 1, index % kCols + 1}; }

TText DescribeMapByte(unsigned char c) {
  if (c == kMapEndOfFile) return texts::kMapEnds;
  if (c >= 0x21 && c < 0x7F) return TText(texts::kMapCharacter, {std::string(1, char(c))});
  return TText(texts::kMapCode, {std::to_string(c)});
}

TMapText ParseMap(const std::vector<std::uint8_t>& bytes) {
  // The byte 26 ends a text file just like its physical end, and keeps ending it.
  const std::size_t end = std::find(bytes.begin(), bytes.end(), kMapEndOfFile) - bytes.begin();
  TMapText map;
  map.Cells.assign(kMapCells, kFloor);
  for (int k = 0; k < kMapCells; ++k) {
    const unsigned char c = std::size_t(k) < end ? bytes[std::size_t(k)] : kMapEndOfFile;
    if (!IsMapCharacter(c)) {
      map.BadCell = k;
      map.BadByte = c;
      return map;
    }
    map.Cells[std::size_t(k)] = char(c);
  }
  map.Tail.assign(bytes.begin() + kMapCells, bytes.end());
  return map;
}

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

std::vector<TMapProblem> MapProblems(const std::string& cells) {
  std::vector<TMapProblem> problems;
  std::vector<int> starts, robots;
  for (int k = 0; k < kMapCells; ++k) {
    if (cells[std::size_t(k)] == kHeroStart) starts.push_back(k);
    if (cells[std::size_t(k)] == kRobotStart) robots.push_back(k);
  }
  if (starts.empty()) problems.push_back({TMapProblem::NoHeroStart, {}, 0});
  // The game puts the hero on the last start it reads.
  for (std::size_t n = 0; n + 1 < starts.size(); ++n)
    problems.push_back({TMapProblem::SecondHeroStart, MapCellAt(starts[n]), 0});
  if (robots.size() < kRobotsNeeded)
    problems.push_back({TMapProblem::FewRobots, {}, int(robots.size())});
  for (std::size_t n = 0; n < robots.size(); ++n) {
    if (n >= kRobotsNeeded) problems.push_back({TMapProblem::FifthRobot, MapCellAt(robots[n]), 0});
    const std::vector<int> next = Neighbours(robots[n]);
    if (std::none_of(next.begin(), next.end(),
                     [&](int k) { return Passable(cells[std::size_t(k)]); }))
      problems.push_back({TMapProblem::BoxedRobot, MapCellAt(robots[n]), 0});
  }
  // One problem for each walled-off part, at its first dot.
  if (!starts.empty())
    for (const std::vector<int>& part : WalledOffParts(cells, starts.back()))
      problems.push_back({TMapProblem::Unreachable, MapCellAt(part.front()),
                          int(std::count_if(part.begin(), part.end(), [&](int k) {
                            return HasDot(cells[std::size_t(k)]);
                          }))});
  std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) {
    return std::pair(a.Cell.Row, a.Cell.Col) < std::pair(b.Cell.Row, b.Cell.Col);
  });
  return problems;
}

std::vector<TMapCell> UnreachableCells(const std::string& cells) {
  const auto start = cells.find_last_of(kHeroStart);
  if (start == std::string::npos) return {};
  std::vector<int> walledOff;
  for (const std::vector<int>& part : WalledOffParts(cells, int(start)))
    walledOff.insert(walledOff.end(), part.begin(), part.end());
  std::sort(walledOff.begin(), walledOff.end());
  std::vector<TMapCell> found;
  for (int k : walledOff) found.push_back(MapCellAt(k));
  return found;
}

// The game reads the cells in order and stops at the first it cannot take: a
// fifth robot or a byte that is no cell. A missing hero start shows only at
// the end, as the last cell.
TText MapRefusal(const TMapText& map, const std::string& file) {
  const std::vector<TMapProblem> problems = MapProblems(map.Cells);
  for (const TMapProblem& problem : problems)
    if (problem.Kind == TMapProblem::FifthRobot)
      return BadMap(file, texts::kFifthRobot, problem.Cell);
  if (!map.Whole())
    return BadMap(file, TText(texts::kNoCell, {DescribeMapByte(map.BadByte)}),
                  MapCellAt(map.BadCell));
  for (const TMapProblem& problem : problems)
    if (problem.Kind == TMapProblem::NoHeroStart)
      return BadMap(file, texts::kNoHeroStart, {kRows, kCols});
  return {};
}

TMapText ReadMap(const std::string& file) { return ReadMap(file, DiskFiles()); }

TMapText ReadMap(const std::string& file, const TFileStore& files) {
  // Only the cells are read; whatever follows them is ignored.
  TMapText map = ParseMap(files.Read(file, kMapFileCap));
  const TText refusal = MapRefusal(map, file);
  if (!refusal.Empty()) throw EConvertError(refusal);
  return map;
}

TMapCheck CheckMap(const std::string& file) {
  TMapCheck check;
  TMapText map;
  try {
    map = ParseMap(ReadWholeFile(file, kMapFileCap));
  } catch (const EGameError& error) {
    check.Errors.push_back(error.Message());
    return check;
  }
  const TText refusal = MapRefusal(map, file);
  if (!refusal.Empty()) check.Errors.push_back(refusal);
  // Past a byte that is no cell nothing is known of the board.
  if (!map.Whole()) return check;
  for (const TMapProblem& problem : MapProblems(map.Cells)) {
    // The refusal has said it already.
    if (problem.Refused()) continue;
    (problem.Warning() ? check.Warnings : check.Errors).push_back(problem.Text());
  }
  return check;
}
