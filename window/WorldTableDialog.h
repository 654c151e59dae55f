#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "world/WorldHttp.h"

class QLabel;
class QTableWidget;

// Info → the world table: a board of the server, a page at a time, the
// player's own place, and each entry's published replay to watch or keep.
class TWorldTableDialog : public QDialog {
 public:
  TWorldTableDialog(QWidget* parent, IWorldHttp& http, std::string board, std::string ownGame);
  // Plays a replay file in the window, as watching a replay does.
  std::function<void(const std::filesystem::path& replay)> Watch;

 private:
  void Load();
  // The chosen entry's replay in a file; empty when there is none or it failed.
  std::string ChosenReplay();

  IWorldHttp& http_;
  std::string board_;
  std::string ownGame_;
  int offset_ = 0;
  int total_ = 0;
  QTableWidget* table_;
  QLabel* place_;
};
