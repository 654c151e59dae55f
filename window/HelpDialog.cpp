#include "window/HelpDialog.h"

#include <QAction>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/KeyBindings.h"
#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "frontend/ReplayKeys.h"
#include "window/KeyMap.h"
#include "window/MainWindow.h"
#include "window/QtLanguage.h"
#include "window/editor/EditorKeys.h"

namespace {

constexpr int kTextWidth = 460;
constexpr int kSectionGap = 6;
constexpr int kColumnGap = 32;

using TRows = THelpRows;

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
  paragraph->setFixedWidth(kTextWidth);
  // As high as at that width: the dialog's layout, wider, would count fewer
  // lines and squeeze the tables above.
  paragraph->setFixedHeight(paragraph->heightForWidth(kTextWidth));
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

// A key as the keyboard shows it: the arrows by their arrows.
QString Shown(const QKeyCombination& key) {
  static const std::pair<Qt::Key, const char*> arrows[] = {
      {Qt::Key_Up, "↑"}, {Qt::Key_Down, "↓"}, {Qt::Key_Left, "←"}, {Qt::Key_Right, "→"}};
  for (const auto& [arrow, shown] : arrows)
    if (key.key() == arrow) {
      // The modifiers as Qt names them, before the arrow.
      const QString named = QKeySequence(key).toString(QKeySequence::NativeText);
      return named.left(named.lastIndexOf('+') + 1) + QString::fromUtf8(shown);
    }
  return QKeySequence(key).toString(QKeySequence::NativeText);
}

// Several keys for one thing: "A, B nebo C".
QString Either(const QStringList& keys) {
  if (keys.size() < 2) return keys.join(QString());
  return QShown(TText(texts::kHelpKeysOr, {keys.mid(0, keys.size() - 1).join(", ").toStdString(),
                                           keys.last().toStdString()}));
}

QString Shown(const QList<QKeySequence>& keys) {
  QStringList shown;
  for (const QKeySequence& key : keys)
    if (!key.isEmpty()) shown << Shown(key[0]);
  return Either(shown);
}

QString Shown(TKey key) {
  const QKeySequence sequence = KeySequenceOf(key);
  return sequence.isEmpty() ? KeyLabel(key) : Shown(sequence[0]);
}

QString Name(const QAction* action) { return action->text().remove('&'); }

// Every menu item with keys, in the menus' order, but those of the controls.
void AddMenuKeys(const QList<QAction*>& actions, const QList<const QAction*>& controls,
                 THelpRows& rows) {
  for (const QAction* action : actions) {
    if (action->menu()) AddMenuKeys(action->menu()->actions(), controls, rows);
    const QString keys = Shown(action->shortcuts());
    if (!keys.isEmpty() && !controls.contains(action)) rows.emplace_back(Name(action), keys);
  }
}

}  // namespace

std::vector<THelpSection> KeySections(const TMainWindow& window) {
  std::vector<THelpSection> sections;
  THelpRows play;
  const TKeyBindings& keys = window.Settings().Keys;
  for (TControl control : kAllControls) {
    QString shown = Shown(keys[control]);
    // A click on the board pauses as the key does.
    if (control == TControl::Pause) shown = Either({shown, QTr(texts::kHelpClick)});
    play.emplace_back(QTr(ControlName(control)), shown);
  }
  AddMenuKeys(window.menuBar()->actions(), {window.Action("Nov1"), window.Action("Pause1")}, play);
  sections.push_back({QTr(texts::kHelpKeysPlay), play});

  THelpRows replay;
  for (const TReplayKey& key : ReplayKeys()) {
    QList<QKeySequence> sequences;
    for (const TShortCut& code : key.Keys) sequences << KeySequenceOf(code.Key, code.Shift);
    replay.emplace_back(QTr(key.Name), Shown(sequences));
  }
  sections.push_back({QTr(texts::kHelpKeysReplay), replay});

  const QAction* leave = window.Action("LeaveFullScreen");
  sections.push_back(
      {QTr(texts::kHelpKeysFullScreen),
       {{QTr(texts::kHelpLeaveFullScreen),
         Shown(leave->shortcuts() + window.Action("FullScreen")->shortcuts())},
        {QTr(texts::kHelpMenuBar), QKeySequence(Qt::Key_Alt).toString(QKeySequence::NativeText)}}});

  THelpRows editor;
  for (const TEditorKey& item : EditorMenuKeys())
    editor.emplace_back(QTr(item.Caption).remove('&'), Shown(item.Keys));
  editor.emplace_back(QTr(texts::kHelpEditorCursor),
                      Shown({QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_Up),
                             QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_Down)}));
  editor.emplace_back(QTr(texts::kHelpEditorErase), Shown({QKeySequence(Qt::Key_Backspace)}));
  editor.emplace_back(QTr(texts::kHelpEditorDraw), QTr(texts::kHelpEditorMapCharacter));
  sections.push_back({QTr(texts::kHelpKeysEditor), editor});
  return sections;
}

THelpDialog::THelpDialog(const TMainWindow& window, const TGamePaths& paths, const QSettings* store,
                         const std::filesystem::path& replays)
    : QDialog(const_cast<TMainWindow*>(&window), Qt::Dialog | Qt::CustomizeWindowHint |
                                                     Qt::WindowTitleHint |
                                                     Qt::WindowCloseButtonHint) {
  setWindowTitle(QTr(texts::kHelpTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading(texts::kHelpKeyboard, this));
  // In two columns of about one height (play and full screen, the replay and
  // the editor), so that the help fits a screen of 768 lines. Their gap is a
  // spacing: as the layout's spacing the tables inside would take it too.
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  const std::vector<THelpSection> sections = KeySections(window);
  for (std::size_t at = 0; at < sections.size(); ++at) {
    const THelpSection& section = sections[at];
    QVBoxLayout* column = at % 2 == 0 ? left : right;
    if (!column->isEmpty()) column->addSpacing(kSectionGap);
    auto* heading = new QLabel(section.Heading, this);
    QFont italic = heading->font();
    italic.setItalic(true);
    heading->setFont(italic);
    column->addWidget(heading);
    column->addLayout(Table(section.Rows, this));
  }
  for (QVBoxLayout* column : {left, right}) {
    column->addStretch(1);
    if (!columns->isEmpty()) columns->addSpacing(kColumnGap);
    columns->addLayout(column);
  }
  layout->addLayout(columns);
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
  if (!replays.empty()) files.emplace_back(QTr(texts::kHelpFileReplays), PathShown(replays));
  if (store)
    files.emplace_back(QTr(texts::kHelpFileSettings), PathShown(store->fileName().toStdString()));
  layout->addLayout(Table(files, this));
  ok_ = new QPushButton(QTr(texts::kOk), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok_, 0, Qt::AlignRight);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
