#pragma once

#include <QDialog>
#include <filesystem>

class QPushButton;
class QSettings;
class TMainWindow;
struct TGamePaths;

// Info → Nápověda (F1): the keys as the player has them now, the controller,
// the rules in a few lines, and where the game keeps its files.
class THelpDialog : public QDialog {
  Q_OBJECT

 public:
  // store: the settings file, if the window keeps one.
  // replays: the folder the window keeps its replays in; none for no row.
  THelpDialog(const TMainWindow& window, const TGamePaths& paths, const QSettings* store,
              const std::filesystem::path& replays = {});
  QPushButton* Ok() const { return ok_; }

 private:
  QPushButton* ok_;
};
