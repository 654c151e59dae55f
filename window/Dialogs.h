#pragma once

#include <QDialog>
#include <QValidator>
#include <string>

#include "core/records/HiScoreFile.h"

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
  TTableDialog(const TGame& game, const TPictures& pictures, QWidget* parent);
  // A row of the table: the place (column 0), the name (1) and the score (2).
  QLabel* Cell(int row, int column) const { return cells_[row][column]; }
  QPushButton* Ok() const { return ok_; }

 private:
  QLabel* cells_[kTablePlaces][3] = {};
  QPushButton* ok_;
};

class TAboutDialog : public QDialog {
  Q_OBJECT

 public:
  TAboutDialog(const TPictures& pictures, QWidget* parent);
  QPushButton* Ok() const { return ok_; }

 private:
  QPushButton* ok_;
};
