#include "tests/support/CoreGame.h"

#include "core/records/TabulkaNej.h"

namespace test {

namespace fs = std::filesystem;

void RecordingEvents::Opened(const std::string& window) {
  // With no game watched yet, this reads as playing with the clock stopped.
  windows.push_back(
      window + (game_ && game_->Paused ? ", paused" : ", playing") +
      (game_ && game_->World.Timer.Enabled() ? ", clock running" : ", clock stopped"));
  if (windowOpened) windowOpened(window);
}

void RecordingEvents::ReportError(const TText& text) {
  said.push_back("error " + text.Czech());
  Opened("Message");
}

void RecordingEvents::ShowMessage(const TText& text) {
  said.push_back("message " + text.Czech());
  Opened("Message");
}

std::optional<std::string> RecordingEvents::AskMapFile() {
  // Opened comes before the queue is looked at, so a windowOpened callback can still queue the
  // answer.
  Opened("OpenDlg");
  if (mapFiles.empty()) return std::nullopt;
  std::string file = mapFiles.front();
  mapFiles.pop_front();
  return file;
}

std::string RecordingEvents::AskName(const std::string& name) {
  Opened("Rekord");
  std::string box = name;
  if (!names.empty()) {
    for (const char32_t key : names.front()) box = TypeIntoName(box, key);
    names.pop_front();
  }
  return box;
}

void RecordingEvents::PlaySound(TSound sound) {
  heard.emplace_back(sound == TSound::Ham ? "sound Ham" : "sound Killed", Now());
}

void RecordingEvents::Beep(int frequency, int milliseconds) {
  heard.emplace_back("beep " + std::to_string(frequency) + " " + std::to_string(milliseconds),
                     Now());
}

void RecordingEvents::Sleep(int milliseconds) {
  heard.emplace_back("sleep " + std::to_string(milliseconds), Now());
}

CoreGame::CoreGame()
    : game(events,
           {folder, folder / "sources" / "HiScore.dat", folder / "sources" / "saves.sav", folder}) {
  // The file has to be there before Start reads the table.
  files.WriteFile("sources/HiScore.dat", DefaultTable());
  events.Watch(game);
}

CoreGame::CoreGame(const std::vector<std::vector<std::string>>& levels) : CoreGame() {
  for (std::size_t i = 0; i < levels.size(); ++i) WriteMap(int(i + 1), levels[i]);
  Start();
}

void CoreGame::Start() {
  game.Create();
  game.ReadTable();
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

}  // namespace test
