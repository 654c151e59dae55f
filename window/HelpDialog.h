#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <utility>
#include <vector>

class QPushButton;
class QSettings;
class TMainWindow;
struct TGamePaths;

using THelpRows = std::vector<std::pair<QString, QString>>;
// A table of the help's: where the window takes the keys, and each thing it
// does by them with its keys ("Nahoru", "↑").
struct THelpSection {
  QString Heading;
  THelpRows Rows;
};
// The keys the window takes now, in play (the player's own for the controls),
// watching a replay, in full screen and in the map editor.
std::vector<THelpSection> KeySections(const TMainWindow& window);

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
