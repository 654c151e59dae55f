#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "world/WorldHttp.h"

class QLabel;
class QTableWidget;

// Info → the world table: a board of the server, a page at a time, the
// player's own place, and each entry's published replay to watch or keep.
class TWorldTableDialog : public QDialog {
 public:
  // mapBoard: the board of the map being played, chosen first; empty when
  // no opened map is played, and only the main board is listed.
  TWorldTableDialog(QWidget* parent, std::shared_ptr<IWorldHttp> http, std::string mapBoard,
                    std::string ownGame);
  // Plays a replay file in the window, as watching a replay does.
  std::function<void(const std::filesystem::path& replay)> Watch;

 private:
  // Asks the server off the window's thread; done runs on it with the answer.
  void Fetch(const std::string& path, std::function<void(const THttpAnswer&)> done);
  void Load();
  void ShowPage(const THttpAnswer& answer);
  // Then runs with the chosen entry's replay in a file, once it came.
  void WithChosenReplay(std::function<void(const std::string& file)> then);

  std::shared_ptr<IWorldHttp> http_;
  int asked_ = 0;
  std::string board_;
  std::string ownGame_;
  int offset_ = 0;
  int total_ = 0;
  QTableWidget* table_;
  QLabel* place_;
};
