#pragma once

#include <QDialog>
#include <filesystem>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSettings;

// What the world table's name field keeps of what was typed: what the game's
// own name entry takes.
QString WorldName(const QString& typed);

// Settings → the world table: whether games are sent, under which name, to
// which server, and the player's key as a recovery code (or another
// install's code taken in its place).
class TWorldSettingsDialog : public QDialog {
 public:
  // keyFile: where the player's key is kept; made there when there is none.
  TWorldSettingsDialog(QWidget* parent, QSettings& store, std::filesystem::path keyFile);

  // Keeps what was chosen; a code that is not one keeps the dialog open,
  // saying so, and changes nothing.
  void accept() override;

 private:
  QSettings& store_;
  std::filesystem::path keyFile_;
  QCheckBox* send_;
  QLineEdit* name_;
  QLineEdit* url_;
  QLineEdit* ownCode_;
  QLineEdit* otherCode_;
  QLabel* problem_;
};
