#pragma once

#include <QDialog>
#include <QValidator>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/records/HiScoreFile.h"
#include "session/replay/ReplayFolder.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TGame;
class TPictures;

// The open and save dialogs' filters: map files first, then all files.
QStringList MapFileFilters();

// Only a name the table takes.
class TStorableText : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

// The name entry for a new record: it closes on Enter and on nothing else, so
// the record always gets a name.
class TNameDialog : public QDialog {
  Q_OBJECT

 public:
  TNameDialog(const std::string& name, QWidget* parent);
  QLineEdit* Edit() const { return edit_; }
  std::string Name() const;
  void reject() override {}

 private:
  QLineEdit* edit_;
};

// The high-score table: ten places, names and scores.
class TTableDialog : public QDialog {
  Q_OBJECT

 public:
  // The replay an entry (name, score) was played in, if any, and its game there.
  using TReplayOf = std::function<std::optional<TEntryReplay>(const std::string&, std::int32_t)>;
  TTableDialog(const TGame& game, const TPictures& pictures, QWidget* parent,
               const TReplayOf& replayOf = {});
  // A row of the table: the place (column 0), the name (1) and the score (2).
  QLabel* Cell(int row, int column) const { return cells_[row][column]; }
  // The row of the entry just made stands out from the others; -1 for none.
  int Marked() const { return marked_; }
  QPushButton* Ok() const { return ok_; }
  // A row's Přehrát button; none for an entry without a replay.
  QPushButton* Play(int row) const { return play_[row]; }
  // The replay the player chose to watch, once the table has closed.
  const std::optional<TEntryReplay>& Chosen() const { return chosen_; }

 private:
  QLabel* cells_[kTablePlaces][3] = {};
  int marked_ = -1;
  QPushButton* play_[kTablePlaces] = {};
  QPushButton* ok_;
  std::optional<TEntryReplay> chosen_;
};

class TAboutDialog : public QDialog {
  Q_OBJECT

 public:
  TAboutDialog(const TPictures& pictures, QWidget* parent);
  QPushButton* Ok() const { return ok_; }

 private:
  QPushButton* ok_;
};
