#include "tests/support/CoreGame.h"

#include <unistd.h>

#include <fstream>

namespace test {

namespace fs = std::filesystem;

namespace {

fs::path NewFolder() {
  static int count = 0;
  const fs::path folder =
      fs::temp_directory_path() /
      ("hltavec-core-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  fs::create_directories(folder / "maps");
  fs::create_directories(folder / "sources");
  return folder;
}

}  // namespace

void RecordingEvents::TimerChanged() {
  ++timerChanges;
  restarted_ = true;
  if (!game_) return;
  const TClock& timer = game_->World.Timer;
  active_ = timer.Enabled() && timer.Interval() > 0 && timer.Handler() != TTimerHandler::None;
  origin_ = now;
  due_ = now + timer.Interval();
}

void RecordingEvents::Wait(TGame& game, std::int64_t milliseconds) {
  if (!game_) {
    game_ = &game;
    TimerChanged();
  }
  const std::int64_t until = now + milliseconds;
  while (active_ && due_ <= until) {
    now = std::max(now, due_);
    const std::int64_t firedAt = now;
    restarted_ = false;
    game.TimerFired(now);
    if (restarted_) continue;
    const std::int64_t interval = game.World.Timer.Interval();
    due_ = origin_ + ((firedAt - origin_) / interval + 1) * interval;
    if (due_ <= now) due_ = now;
  }
  now = std::max(now, until);
}

CoreGame::CoreGame()
    : folder(NewFolder()),
      game(events,
           {folder, folder / "sources" / "HiScore.dat", folder / "sources" / "saves.sav", folder}) {
}

CoreGame::~CoreGame() {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

void CoreGame::EmptyBoard() {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const bool wall = row == 1 || row == kRows || col == 1 || col == kCols;
      TPole& cell = game.World.Cells[row][col];
      cell.SetTile(wall ? 1 : kFloorTile);
      cell.Passable = !wall;
      cell.Empty = true;
    }
}

void CoreGame::Wall(int row, int col) {
  game.World.Cells[row][col].SetTile(1);
  game.World.Cells[row][col].Passable = false;
}

void CoreGame::Place(TPotvora& creature, int row, int col) {
  creature.Row = creature.StartRow = row;
  creature.Col = creature.StartCol = col;
  creature.Left = CellLeft(col);
  creature.Top = CellTop(row);
}

void CoreGame::WriteMap(int level, const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row;
  std::ofstream(folder / "maps" / ("level_" + std::to_string(level) + ".map"), std::ios::binary)
      << text;
}

}  // namespace test
