#include "window/editor/EditorWindow.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Errors.h"
#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "window/Dialogs.h"
#include "window/FileDialog.h"
#include "window/MainWindow.h"
#include "window/QtLanguage.h"
#include "window/QtPicture.h"
#include "window/WindowEvents.h"
#include "window/Zoom.h"
#include "window/editor/EditorBoard.h"
#include "window/editor/EditorKeys.h"

namespace {

// The palette, the problems and the help beside the board.
constexpr int kSideWidth = 300;

TText ToolName(char tool) {
  switch (tool) {
    case 'D':
      return texts::kToolDot;
    case 'V':
      return texts::kToolFloor;
    case 'P':
      return texts::kToolHero;
    case 'R':
      return texts::kToolRobot;
    case '0':
      return texts::kToolInvisibleWall;
    default:
      // The wall tools share one text, which takes the tool's character as its argument.
      return TText(texts::kToolWall, {std::string(1, tool)});
  }
}

// How many problems a warning lists before it stops.
constexpr int kListedProblems = 8;

}  // namespace

TEditorWindow::TEditorWindow(TGame& game, const TPictures& pictures, TWindowEvents& events,
                             int zoom)
    : game_(game), events_(events) {
  setWindowIcon(GameIcon(pictures));
  menuBar()->setNativeMenuBar(false);
  auto add = [this](QMenu* menu, const char* caption, auto slot) {
    QAction* action = menu->addAction(caption);
    captions_.push_back({action, caption});
    action->setShortcuts(EditorKeysOf(caption));
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  auto addMenu = [this](const char* caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    captions_.push_back({menu->menuAction(), caption});
    return menu;
  };
  QMenu* file = addMenu(texts::kEditorMenuFile);
  add(file, texts::kEditorNew, [this] { NewMap(); });
  add(file, texts::kEditorOpen, [this] { Open(); });
  add(file, texts::kEditorSave, [this] { Save(); });
  add(file, texts::kEditorSaveAs, [this] { SaveAs(); });
  add(file, texts::kEditorPlay, [this] { Play(); });
  file->addSeparator();
  add(file, texts::kEditorClose, [this] { close(); });
  QMenu* edit = addMenu(texts::kEditorMenuEdit);
  undo_ = add(edit, texts::kEditorUndo, [this] {
    editor_.Undo();
    Refresh();
  });
  redo_ = add(edit, texts::kEditorRedo, [this] {
    editor_.Redo();
    Refresh();
  });
  QMenu* symmetry = addMenu(texts::kEditorMenuSymmetry);
  for (bool leftRight : {true, false}) {
    const char* caption = leftRight ? texts::kEditorMirrorLeftRight : texts::kEditorMirrorTopBottom;
    QAction* mirror = symmetry->addAction(caption);
    captions_.push_back({mirror, caption});
    mirror->setCheckable(true);
    connect(mirror, &QAction::toggled, this, [this, leftRight](bool on) {
      (leftRight ? editor_.MirrorLeftRight : editor_.MirrorTopBottom) = on;
    });
  }

  QMenu* sizes = addMenu(texts::kMenuZoom);
  auto* sizeGroup = new QActionGroup(sizes);
  for (int factor = 1; factor <= kMaxZoom; ++factor) {
    QAction* size =
        sizes->addAction(QShown(TText(texts::kMenuZoomFactor, {std::to_string(factor)})));
    size->setCheckable(true);
    size->setChecked(factor == std::max(zoom, 1));
    sizeGroup->addAction(size);
    sizes_.push_back(size);
    connect(size, &QAction::triggered, this, [this, factor] { SetZoom(factor); });
  }
  connect(sizes, &QMenu::aboutToShow, this, [this] {
    // A size whose window would not fit on the screen is greyed out.
    const QRect room = screen() ? screen()->availableGeometry() : QRect();
    for (int factor = 1; factor <= kMaxZoom; ++factor)
      sizes_[std::size_t(factor - 1)]->setEnabled(
          factor == 1 || room.isEmpty() ||
          (SizeAt(factor).width() <= room.width() && SizeAt(factor).height() <= room.height()));
  });

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  board_ = new TEditorBoard(editor_, pictures, zoom, central);
  board_->Edited = [this] { Refresh(); };
  layout->addWidget(board_, 0, Qt::AlignTop);
  auto* side = new QVBoxLayout;
  auto label = [this, central](const char* caption) {
    auto* shown = new QLabel(central);
    labels_.push_back({shown, caption});
    return shown;
  };
  side->addWidget(label(texts::kEditorTools));
  side->addWidget(BuildPalette(pictures));
  side->addWidget(label(texts::kEditorProblems));
  problems_ = new QListWidget(central);
  problems_->setFocusPolicy(Qt::NoFocus);
  problems_->setWordWrap(true);
  connect(problems_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ProblemChosen(item); });
  side->addWidget(problems_, 1);
  QLabel* help = label(texts::kEditorHelp);
  help->setWordWrap(true);
  side->addWidget(help);
  layout->addLayout(side);
  setCentralWidget(central);
  central_ = central;
  FitBoard();
  board_->setFocus();
  Retranslate();
}

void TEditorWindow::Retranslate() {
  for (const auto& [action, caption] : captions_) action->setText(QTr(caption));
  for (const auto& [label, caption] : labels_) label->setText(QTr(caption));
  for (const auto& [button, caption] : buttons_) button->setText(QTr(caption));
  // Tool tips are put together from the button's id, which is the tool's character, and a
  // translated name, so they cannot come from a caption list.
  for (QAbstractButton* button : tools_->buttons()) {
    const char tool = char(tools_->id(button));
    button->setToolTip(QString(QChar(tool)) + ": " + QShown(ToolName(tool)));
  }
  Refresh();
}

void TEditorWindow::FitBoard() {
  // The fixed width and least height follow the board, and adjustSize then brings the window to
  // them, smaller as well as larger.
  central_->setFixedWidth(board_->width() + kSideWidth);
  central_->setMinimumHeight(board_->height() + 20);
  adjustSize();
}

QSize TEditorWindow::SizeAt(int zoom) const {
  const int board = kCols * kCellSize * zoom;
  // Takes the present window and adds only what the board would gain, so menu, status bar and side
  // column are counted as they are. A board 100 pixels wide at zoom 1 adds 300 - 100 = 200 at zoom
  // 3.
  return size() + QSize(board - board_->width(), kRows * kCellSize * zoom - board_->height());
}

void TEditorWindow::SetZoom(int zoom) {
  board_->SetZoom(zoom);
  // setChecked does not emit triggered, so this does not call SetZoom again. The zoom must lie
  // between 1 and kMaxZoom, or the index leaves sizes_.
  sizes_[std::size_t(zoom - 1)]->setChecked(true);
  FitBoard();
  if (TMainWindow* window = events_.MainWindow()) window->RememberEditorZoom(zoom);
}

void TEditorWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Qt sends this event when a translator is installed or removed.
  if (event->type() == QEvent::LanguageChange) Retranslate();
}

QWidget* TEditorWindow::BuildPalette(const TPictures& pictures) {
  auto* palette = new QWidget(this);
  auto* grid = new QGridLayout(palette);
  grid->setSpacing(2);
  grid->setContentsMargins(0, 0, 0, 0);
  // A button group is exclusive by default, so checking one tool releases the one before.
  tools_ = new QButtonGroup(palette);
  TQtDrawn drawn;
  const std::string tools = TMapEditor::kTools;
  for (std::size_t n = 0; n < tools.size(); ++n) {
    const char tool = tools[n];
    // The tool's picture is its cell as the board draws it.
    QPixmap picture(kCellSize, kCellSize);
    {
      // Destroyed at the end of its block, so nothing is painting on the pixmap when the icon
      // takes it.
      QPainter painter(&picture);
      PaintMapCharacter(painter, drawn, pictures, tool, QPoint());
    }
    auto* button = new QToolButton(palette);
    button->setIcon(picture);
    button->setIconSize(QSize(kCellSize, kCellSize));
    button->setText(QString(QChar(tool)));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The character serves as the id, which lets idClicked deliver the tool and Refresh find the
    // button for it.
    tools_->addButton(button, tool);
    // Five to a row: n = 7 goes to row 1, column 2.
    grid->addWidget(button, int(n) / 5, int(n) % 5);
  }
  // idClicked answers clicks only, so Refresh can check a button without coming back here.
  connect(tools_, &QButtonGroup::idClicked, this, [this](int tool) {
    editor_.Tool = char(tool);
    board_->setFocus();
  });
  shapes_ = new QButtonGroup(palette);
  const std::pair<TMapEditor::TShape, const char*> shapes[] = {
      {TMapEditor::Pen, texts::kShapePen},
      {TMapEditor::Rectangle, texts::kShapeRectangle},
      {TMapEditor::Fill, texts::kShapeFill}};
  auto* row = new QHBoxLayout();
  for (const auto& [shape, caption] : shapes) {
    auto* button = new QToolButton(palette);
    button->setText(QTr(caption));
    button->setCheckable(true);
    button->setChecked(shape == editor_.Shape);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    shapes_->addButton(button, shape);
    buttons_.push_back({button, caption});
    row->addWidget(button);
  }
  // The division rounds up to the first row below the tools: 14 of them give 18 / 5 = 3, and rows
  // 0 to 2 are taken.
  grid->addLayout(row, int(tools.size() + 4) / 5, 0, 1, 5);
  connect(shapes_, &QButtonGroup::idClicked, this, [this](int shape) {
    editor_.Shape = TMapEditor::TShape(shape);
    board_->setFocus();
  });
  return palette;
}

// Reads everything anew from editor_ instead of tracking what changed, so one call after an edit
// of whatever kind is enough.
void TEditorWindow::Refresh() {
  setWindowTitle(QShown(TText(texts::kEditorTitle, {MapName()})) +
                 (editor_.Modified() ? QTr(texts::kEditorModifiedMark) : QString()));
  undo_->setEnabled(editor_.CanUndo());
  redo_->setEnabled(editor_.CanRedo());
  if (QAbstractButton* tool = tools_->button(editor_.Tool)) tool->setChecked(true);
  const std::vector<TMapProblem> problems = editor_.Problems();
  problems_->clear();
  for (const TMapProblem& problem : problems) {
    auto* item = new QListWidgetItem(QShown(problem.Text()), problems_);
    // The cell travels with the item, so a click finds it without looking the problem up again.
    item->setData(Qt::UserRole, problem.Cell.Row);
    item->setData(Qt::UserRole + 1, problem.Cell.Col);
  }
  if (problems.empty()) new QListWidgetItem(QTr(texts::kEditorNoProblems), problems_);
  board_->MarkProblems(editor_.FramedCells());
  const TMapCell cursor = editor_.Cursor();
  statusBar()->showMessage(QShown(
      TText(texts::kEditorCursor, {std::to_string(cursor.Row), std::to_string(cursor.Col)})));
  board_->update();
}

TText TEditorWindow::MapName() const {
  if (file_.empty()) return texts::kEditorUntitled;
  return file_.filename().string();
}

void TEditorWindow::ProblemChosen(QListWidgetItem* item) {
  const int row = item->data(Qt::UserRole).toInt(), col = item->data(Qt::UserRole + 1).toInt();
  // The line saying that there are no problems carries no data; its empty values convert to 0, and
  // row 0 is no cell.
  if (row == 0) return;
  editor_.SetCursor(row, col);
  board_->setFocus();
  Refresh();
}

void TEditorWindow::OpenOrNew(const std::filesystem::path& file) {
  std::error_code error;
  // With an error code the test does not throw, and a failed test counts as no file.
  if (std::filesystem::exists(file, error)) {
    Load(file);
    return;
  }
  editor_.New();
  // The new map already belongs to the path that was asked for, so Save can write there without a
  // dialog.
  file_ = file;
  Refresh();
}

// Fails in two ways: an EGameError leaves file_ and the window's display as they were, while a
// returned text is only a warning about a map that is now open.
void TEditorWindow::Load(const std::filesystem::path& file) {
  TText why;
  try {
    why = editor_.Load(file);
  } catch (const EGameError& error) {
    QMessageBox::critical(this, QTr(texts::kTitle), QShown(error.Message()));
    return;
  }
  file_ = file;
  // Before the warning, so the loaded map already shows behind the box.
  Refresh();
  if (!why.Empty()) QMessageBox::warning(this, QTr(texts::kTitle), QShown(why));
}

bool TEditorWindow::MayDiscard() {
  if (!editor_.Modified()) return true;
  QMessageBox ask(QMessageBox::Question, QTr(texts::kTitle),
                  QShown(TText(texts::kEditorAskSave, {MapName()})), QMessageBox::NoButton, this);
  QPushButton* save = ask.addButton(QTr(texts::kEditorSaveButton), QMessageBox::AcceptRole);
  QPushButton* discard =
      ask.addButton(QTr(texts::kEditorDiscardButton), QMessageBox::DestructiveRole);
  ask.addButton(QTr(texts::kEditorCancelButton), QMessageBox::RejectRole);
  ask.setDefaultButton(save);
  ask.exec();
  // A save that is cancelled or fails gives false, so the caller stops and the map stays open.
  if (ask.clickedButton() == save) return Save();
  // Escape counts as the button with the reject role, so it keeps the map like Cancel.
  return ask.clickedButton() == discard;
}

void TEditorWindow::NewMap() {
  if (!MayDiscard()) return;
  editor_.New();
  // Without a path the next Save asks for a name instead of overwriting the previous map's file.
  file_.clear();
  Refresh();
}

void TEditorWindow::Open() {
  if (!MayDiscard()) return;
  QFileDialog files(this, {}, PlayerMaps());
  files.setFileMode(QFileDialog::ExistingFile);
  files.setNameFilters(MapFileFilters());
  FitFileDialog(files);
  if (files.exec() == QDialog::Accepted && !files.selectedFiles().isEmpty())
    Load(files.selectedFiles().first().toStdString());
}

// False when the player cancels or the writing fails; MayDiscard and Play go no further then.
bool TEditorWindow::Save() {
  // A level the game came with is kept as it came unless the player insists.
  return file_.empty() || IsShippedLevel(events_.Folders, file_) ? SaveAs() : SaveTo(file_);
}

QString TEditorWindow::PlayerMaps() const {
  const std::filesystem::path folder = PlayerMapsFolder(events_.Folders);
  std::error_code error;
  // Made on demand so that a first dialog has a folder to start in. A failure is not reported, and
  // the path is returned all the same.
  std::filesystem::create_directories(folder, error);
  return QString::fromStdString(folder.string());
}

bool TEditorWindow::SaveAs() {
  QFileDialog files(this);
  files.setAcceptMode(QFileDialog::AcceptSave);
  files.setNameFilters(MapFileFilters());
  files.setDefaultSuffix("map");
  files.setDirectory(PlayerMaps());
  FitFileDialog(files);
  if (!file_.empty() && !IsShippedLevel(events_.Folders, file_))
    files.selectFile(QString::fromStdString(file_.string()));
  if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return false;
  return SaveTo(files.selectedFiles().first().toStdString());
}

bool TEditorWindow::SaveTo(const std::filesystem::path& file) {
  try {
    editor_.Save(file);
  } catch (const EGameError& error) {
    QMessageBox::critical(this, QTr(texts::kTitle), QShown(error.Message()));
    return false;
  }
  // Only after the write succeeded, so a failed save leaves the map tied to its former file.
  file_ = file;
  Refresh();
  // After Refresh, which puts the cursor's position in the status bar and would cover this
  // message.
  statusBar()->showMessage(QShown(TText(texts::kEditorSaved, {file.string()})));
  const std::vector<TMapProblem> problems = editor_.Problems();
  if (!problems.empty()) {
    QString list;
    // The list stops at eight lines but the text gives the full count: 11 problems show the number
    // 11 and the first 8.
    for (std::size_t n = 0; n < problems.size() && n < kListedProblems; ++n)
      list += "\n" + QShown(problems[n].Text());
    QMessageBox::warning(this, QTr(texts::kTitle),
                         QShown(TText(texts::kEditorSavedWithProblems,
                                      {std::to_string(problems.size()), list.toStdString()})));
  }
  // Problems do not undo the save: the map is written, so the caller may go on.
  return true;
}

// As the game's Open does, on the map just saved; the game then runs at once.
void TEditorWindow::Play() {
  // An unchanged map is played as its file holds it: nothing to save or to repeat.
  if ((file_.empty() || editor_.Modified()) && !Save()) return;
  // Reached only when there is a file to play, so a cancelled save does not disturb a replay being
  // watched.
  if (TMainWindow* window = events_.MainWindow()) window->LeaveReplay();
  // A map the game refuses was reported; it stays here to be mended.
  if (!game_.Feed(TInput::Play(file_.string()), events_.InputTime())) return;
  // Asked for again because the game has run since, and the events keep the window in a QPointer,
  // which turns null once it is destroyed.
  if (TMainWindow* window = events_.MainWindow()) {
    window->show();
    window->raise();
    window->activateWindow();
    window->Refresh();
  }
}

// The menu's Close comes through here too, by way of close(), which returns false when the event
// is ignored.
void TEditorWindow::closeEvent(QCloseEvent* event) {
  if (MayDiscard())
    event->accept();
  else
    event->ignore();
}
