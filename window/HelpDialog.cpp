/*
 * Fills the help dialog from the live state of the window, so what it shows is what holds when it
 * is opened. The constructor stacks headings, paragraphs and two-column tables in one vertical
 * layout: KeyRows() reads the bindings and the menu actions, and PathShown() turns the file paths
 * into readable ones. Nothing is refreshed afterwards, so a key changed later shows only in a new
 * dialog.
 */
#include "window/HelpDialog.h"

#include <QAction>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/KeyBindings.h"
#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "window/KeyMap.h"
#include "window/MainWindow.h"
#include "window/QtLanguage.h"

namespace {

constexpr int kTextWidth = 460;
constexpr int kSectionGap = 6;

using TRows = std::vector<std::pair<QString, QString>>;

// Returns the label it was given, so that it can wrap a new label inside a call.
QLabel* Bold(QLabel* label) {
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

QLabel* Heading(const char* text, QWidget* parent) { return Bold(new QLabel(QTr(text), parent)); }

QLabel* Paragraph(const char* text, QWidget* parent) {
  auto* paragraph = new QLabel(QTr(text), parent);
  paragraph->setWordWrap(true);
  // Word wrap needs a settled width to work out the paragraph's height; this also keeps a long
  // text from stretching the dialog.
  paragraph->setFixedWidth(kTextWidth);
  return paragraph;
}

// Two columns, the first in bold; the second's text may be selected, so that
// a path can be copied.
QGridLayout* Table(const TRows& rows, QWidget* parent) {
  // The grid has no owner until the caller passes it to addLayout(); the labels belong to the
  // parent widget from the start.
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  grid->setHorizontalSpacing(16);
  int row = 0;
  for (const auto& [left, right] : rows) {
    grid->addWidget(Bold(new QLabel(left, parent)), row, 0, Qt::AlignTop);
    auto* value = new QLabel(right, parent);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(value, row++, 1);
  }
  return grid;
}

// A relative path is resolved against the current directory at the time of the call; the file need
// not exist.
QString PathShown(const std::filesystem::path& file) {
  return QDir::toNativeSeparators(QString::fromStdString(std::filesystem::absolute(file).string()));
}

// The player's keys for the controls, then the window's short cuts.
TRows KeyRows(const TMainWindow& window) {
  TRows rows;
  const TKeyBindings& keys = window.Settings().Keys;
  for (TControl control : kAllControls)
    rows.emplace_back(KeyLabel(keys[control]), QTr(ControlName(control)));
  rows.emplace_back(QTr(texts::kHelpClick), QTr(texts::kControlPause));
  // These are names of the window's actions; Action() must know each of them, as its result is
  // used directly.
  for (const char* item : {"Open1", "FullScreen", "ZoomIn", "ZoomOut", "Mute", "Konec1"}) {
    const QAction* action = window.Action(item);
    // The text comes from the menu item itself, without the ampersand that marks its mnemonic. An
    // action with no short cut would leave the left cell empty.
    rows.emplace_back(action->shortcut().toString(QKeySequence::NativeText),
                      action->text().remove('&'));
  }
  return rows;
}

}  // namespace

// QDialog takes a non-const parent, hence the cast; the rows themselves are read through the const
// reference.
THelpDialog::THelpDialog(const TMainWindow& window, const TGamePaths& paths, const QSettings* store,
                         const std::filesystem::path& replays)
    : QDialog(const_cast<TMainWindow*>(&window), Qt::Dialog | Qt::CustomizeWindowHint |
                                                     Qt::WindowTitleHint |
                                                     Qt::WindowCloseButtonHint) {
  setWindowTitle(QTr(texts::kHelpTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading(texts::kHelpKeyboard, this));
  layout->addLayout(Table(KeyRows(window), this));
  layout->addSpacing(kSectionGap);
  layout->addWidget(Heading(texts::kHelpPadTitle, this));
  layout->addWidget(Paragraph(texts::kHelpPad, this));
  layout->addSpacing(kSectionGap);
  layout->addWidget(Heading(texts::kHelpRulesTitle, this));
  layout->addWidget(Paragraph(texts::kHelpRules, this));
  layout->addSpacing(kSectionGap);
  layout->addWidget(Heading(texts::kHelpFilesTitle, this));
  TRows files = {{QTr(texts::kHelpFileTable), PathShown(paths.TableFile)},
                 {QTr(texts::kHelpFileSaves), PathShown(paths.SavesFile)},
                 {QTr(texts::kHelpFileMaps), PathShown(paths.ExeDir / "maps")}};
  // The rows for replays and settings appear only if the window has such a folder or store.
  if (!replays.empty()) files.emplace_back(QTr(texts::kHelpFileReplays), PathShown(replays));
  if (store)
    files.emplace_back(QTr(texts::kHelpFileSettings), PathShown(store->fileName().toStdString()));
  layout->addLayout(Table(files, this));
  ok_ = new QPushButton(QTr(texts::kOk), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok_, 0, Qt::AlignRight);
  // The dialog always takes the size its contents ask for and cannot be resized by hand, so longer
  // translations or paths make it larger.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
