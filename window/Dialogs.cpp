#include "window/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "core/game/Game.h"
#include "core/records/TabulkaNej.h"
#include "core/text/Texts.h"
#include "picture/Decode.h"
#include "picture/Pictures.h"
#include "window/QtLanguage.h"
#include "window/QtPicture.h"

namespace {

// CustomizeWindowHint drops the default title bar hints, so the title and the close button have to
// be asked for by name.
constexpr Qt::WindowFlags kClosable =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

const QColor kJustEnteredColour(255, 232, 140);

// Changes one role in a copy of the palette and sets it back, so the widget's other colours stay.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
  // A child widget does not paint its own background by default; without this the Window colour
  // would not show.
  if (role == QPalette::Window) widget->setAutoFillBackground(true);
}

QWidget* Bar(QWidget* parent, const QRect& bounds, const QColor& colour) {
  auto* bar = new QWidget(parent);
  bar->setGeometry(bounds);
  SetColour(bar, QPalette::Window, colour);
  return bar;
}

QLabel* Label(QWidget* parent, const QString& text, const QRect& bounds, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setGeometry(bounds);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetColour(label, QPalette::WindowText, Qt::black);
  return label;
}

QPushButton* OkButton(QDialog* dialog, const QRect& bounds) {
  auto* ok = new QPushButton(QTr(texts::kOk), dialog);
  ok->setGeometry(bounds);
  ok->setIcon(dialog->style()->standardIcon(QStyle::SP_DialogOkButton));
  ok->setDefault(true);
  ok->setAutoDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  ok->setFocus();
  return ok;
}

// On the middle of the game window, at any zoom and in full screen. Qt's own
// placing guesses at a frame where the window system draws none.
void CentreOn(QDialog* dialog, const QWidget* parent) {
  // Without a parent the placing is left to Qt.
  if (!parent) return;
  const QSize size = dialog->size();
  // A dialog of 300 by 154 gets its corner 150 left of the parent's centre and 77 above it.
  dialog->setGeometry(
      QRect(parent->geometry().center() - QPoint(size.width() / 2, size.height() / 2), size));
}

}  // namespace

QStringList MapFileFilters() {
  return {QTr(texts::kMapFiles) + " (*.map)", QTr(texts::kAllFiles) + " (*)"};
}

// There is no Intermediate answer, so the edit refuses at once a key or a paste that would make
// the name unstorable. The check gets the text as UTF-8.
QValidator::State TStorableText::validate(QString& input, int&) const {
  return StorableName(input.toStdString()) ? Acceptable : Invalid;
}

TNameDialog::TNameDialog(const std::string& name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QTr(texts::kNameTitle));
  setFixedSize(267, 35);
  // The label is as wide as its text, whatever the face's widths.
  Label(this, QTr(texts::kNameLabel), QRect(8, 8, 58, 17), GameFont(11, false))->adjustSize();
  edit_ = new QLineEdit(this);
  edit_->setGeometry(72, 8, 177, 22);
  edit_->setFont(GameFont(13, true));
  edit_->setMaxLength(int(kNameMax));
  edit_->setValidator(new TStorableText(edit_));
  edit_->setText(QString::fromStdString(name));
  // With the whole name selected, the first key typed replaces it.
  edit_->selectAll();
  edit_->setFocus();
  // With a validator set, returnPressed comes only while the text is Acceptable, so Enter does not
  // close the dialog on a name the validator refuses.
  connect(edit_, &QLineEdit::returnPressed, this, &QDialog::accept);
  CentreOn(this, parent);
}

std::string TNameDialog::Name() const { return edit_->text().toStdString(); }

namespace {
// The width of the column of Přehrát buttons.
constexpr int kPlayColumn = 74;
}  // namespace

TTableDialog::TTableDialog(const TGame& game, const TPictures& pictures, QWidget* parent,
                           const TReplayOf& replayOf)
    : QDialog(parent, kClosable) {
  setWindowTitle(QTr(texts::kTableTitle));
  const std::vector<std::string> names = game.Table.jmena(), scores = game.Table.score();
  std::optional<TEntryReplay> replays[kTablePlaces];
  bool any = false;
  for (std::size_t row = 0; replayOf && row < std::size_t(kTablePlaces); ++row)
    if (row < names.size() && row < scores.size() && !names[row].empty()) {
      try {
        replays[row] = replayOf(names[row], std::stoi(scores[row]));
      } catch (const std::exception&) {
      }
      any = any || replays[row];
    }
  // Only a table with replays is wider, by a column of Přehrát buttons.
  const int wider = any ? kPlayColumn : 0;
  setFixedSize(238 + wider, 319);
  SetColour(this, QPalette::Window, Qt::white);
  auto* trophy = new QLabel(this);
  trophy->setGeometry(96, 8, 49, 57);
  trophy->setAlignment(Qt::AlignCenter);
  if (!pictures.Trophy.Null())
    trophy->setPixmap(QPixmap::fromImage(ToQImage(DrawnPicture(pictures.Trophy, true))));
  const QColor silver(192, 192, 192);
  Bar(this, QRect(8, 32, 70, 10), silver);
  Bar(this, QRect(160, 32, 70, 10), silver);

  const QFont font = GameFont(16, true, true);
  if (game.Table.JustEntered >= 0 && game.Table.JustEntered < kTablePlaces)
    marked_ = game.Table.JustEntered;
  const int left[3] = {8, 40, 160}, widths[3] = {33, 113, 65};
  for (int row = 0; row < kTablePlaces; ++row) {
    // The entry just made stands out on one band across its row: two equal
    // names, and the player still knows which is theirs.
    if (row == marked_) Bar(this, QRect(8, 64 + row * 20, 222, 20), kJustEnteredColour);
    const std::string values[3] = {
        Shown(TText(texts::kPlace, {std::to_string(row + 1)})),
        std::size_t(row) < names.size() ? names[std::size_t(row)] : std::string(),
        std::size_t(row) < scores.size() ? scores[std::size_t(row)] : std::string()};
    for (int column = 0; column < 3; ++column) {
      QLabel* cell = Label(this, QString::fromStdString(values[column]),
                           QRect(left[column], 64 + row * 20, widths[column], 20), font);
      cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      cell->setIndent(2);
      cells_[row][column] = cell;
      if (row == marked_) cell->setToolTip(QTr(texts::kTableJustEntered));
    }
    if (replays[row]) {
      auto* play = new QPushButton(QTr(texts::kTablePlay), this);
      play->setGeometry(232, 64 + row * 20 + 1, kPlayColumn - 4, 18);
      const TEntryReplay replay = *replays[row];
      connect(play, &QPushButton::clicked, this, [this, replay] {
        chosen_ = replay;
        accept();
      });
      play_[row] = play;
    }
  }
  ok_ = OkButton(this, QRect(64 + wider / 2, 280, 105, 33));
  CentreOn(this, parent);
}

TAboutDialog::TAboutDialog(const TPictures& pictures, QWidget* parent)
    : QDialog(parent, kClosable) {
  setWindowTitle(QTr(texts::kTitle));
  setFixedSize(300, 154);
  SetColour(this, QPalette::Window, Qt::white);
  auto* icon = new QLabel(this);
  icon->setGeometry(25, 21, 33, 33);
  icon->setAlignment(Qt::AlignCenter);
  if (!pictures.Icon32.Null())
    icon->setPixmap(QPixmap::fromImage(
        ToQImage(DrawnPicture(pictures.Icon32, true))
            .scaled(icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  const QFont font = GameFont(11, true);
  // x is where the Czech text starts; another language's stands on the same
  // middle.
  auto text = [&](const char* caption, int x, int y) {
    QLabel* label = Label(this, QTr(caption), QRect(x, y, 0, 13), font);
    // The label is made with no width; its real width must be known before the centring below.
    label->adjustSize();
    label->resize(label->width(), std::max(label->height(), 13));
    const int czech = QFontMetrics(font).horizontalAdvance(QString::fromUtf8(caption));
    // If the Czech text is 80 wide at x 112 and the translation 100, the label moves to 112 + (80
    // - 100) / 2 = 102, and both have their middle at 152.
    if (label->text() != QString::fromUtf8(caption))
      label->move(x + (czech - label->width()) / 2, y);
  };
  text(texts::kAboutVersion, 112, 27);
  text(texts::kAboutNotice, 52, 73);
  text(texts::kAboutAuthors, 108, 89);
  Bar(this, QRect(25, 53, 249, 3), QColor(160, 160, 160));
  ok_ = OkButton(this, QRect(112, 115, 75, 25));
  CentreOn(this, parent);
}
