// The map editor's window driven by Qt's key and mouse events, offscreen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>

#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"
#include "tests/window/WindowTesting.h"
#include "view/Startup.h"
#include "window/MainWindow.h"
#include "window/WindowEvents.h"
#include "window/editor/EditorBoard.h"
#include "window/editor/EditorWindow.h"
#include "world/MapBoard.h"

namespace {

using namespace test;

class Editor : public testing::Test {
 protected:
  void SetUp() override {
    game_ = StartedGame(folder_, events_, pictures_, sounds_);
    main_ = std::make_unique<TMainWindow>(*game_, pictures_, events_);
    // As hltavec --edit starts: the game paused behind a hidden main window.
    game_->OpenEditor();
    editor_ = events_.Editor();
    ASSERT_NE(editor_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor_));
    board_ = editor_->Board();
    board_->setFocus();
  }
  void TearDown() override {
    if (events_.Editor() && events_.Editor()->isVisible()) {
      editor_->Model().New();  // nothing left to ask about
      editor_->close();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The middle of a cell on the board.
  QPoint Middle(int row, int col) {
    return board_->CellCorner({row, col}) +
           QPoint(board_->width() / kCols / 2, board_->height() / kRows / 2);
  }

  GameFolder folder_;
  TPictures pictures_;
  TSounds sounds_;
  TWindowEvents events_{pictures_, sounds_};
  std::unique_ptr<TGame> game_;
  std::unique_ptr<TMainWindow> main_;
  TEditorWindow* editor_ = nullptr;
  TEditorBoard* board_ = nullptr;
};

TEST_F(Editor, TypingAMapRowByRowAndCtrlSWritesExactlyThatMap) {
  const std::filesystem::path file = folder_.Path() / "typed.map";
  editor_->OpenOrNew(file);
  EXPECT_FALSE(std::filesystem::exists(file)) << "a new map is written only when saved";
  const std::string map = MapText(kBox);
  for (char c : map) QTest::keyClick(board_, c);
  EXPECT_EQ(editor_->Model().Cursor(), (TMapCell{16, 24}));
  EXPECT_TRUE(editor_->windowTitle().endsWith("*"));
  QTest::keyClick(board_, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(folder_.ReadFile("typed.map"), map + "\r\n");
  EXPECT_FALSE(editor_->windowTitle().endsWith("*"));
  EXPECT_TRUE(game_->Paused) << "the game waits while the map is made";
}

TEST_F(Editor, ADragIsOneStrokeAndTheRightButtonPaintsFloor) {
  QTest::keyClick(board_, '7');
  editor_->Model().Tool = '3';
  QTest::mousePress(board_, Qt::LeftButton, {}, Middle(2, 2));
  QTest::mouseMove(board_, Middle(2, 6));  // a quick move leaves no gaps
  QTest::mouseMove(board_, Middle(5, 6));
  QTest::mouseRelease(board_, Qt::LeftButton, {}, Middle(5, 6));
  for (int col = 2; col <= 6; ++col) EXPECT_EQ(editor_->Model().At(2, col), '3') << col;
  for (int row = 2; row <= 5; ++row) EXPECT_EQ(editor_->Model().At(row, 6), '3') << row;
  EXPECT_EQ(editor_->Model().Cursor(), (TMapCell{5, 6}));
  QTest::mouseClick(board_, Qt::RightButton, {}, Middle(1, 1));
  EXPECT_EQ(editor_->Model().At(1, 1), 'V');
  // Ctrl+Z: the right click, then the whole drag; Ctrl+Shift+Z brings the drag back.
  QTest::keyClick(board_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor_->Model().At(1, 1), '7');
  QTest::keyClick(board_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor_->Model().At(2, 2), 'V');
  EXPECT_EQ(editor_->Model().At(5, 6), 'V');
  QTest::keyClick(board_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(editor_->Model().At(5, 6), '3');
  QTest::keyClick(board_, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(editor_->Model().At(1, 1), 'V');
}

// The shape buttons under the palette: a rectangle dragged out with the tool,
// a fill clicked; each undoes as one stroke.
TEST_F(Editor, TheRectangleAndTheFillPaintWithTheTool) {
  const auto shape = [&](const char* caption) {
    for (QToolButton* button : editor_->findChildren<QToolButton*>())
      if (button->text() == caption) return button;
    return static_cast<QToolButton*>(nullptr);
  };
  ASSERT_NE(shape("Obdélník"), nullptr);
  ASSERT_NE(shape("Výplň"), nullptr);
  QTest::mouseClick(shape("Obdélník"), Qt::LeftButton);
  editor_->Model().Tool = '3';
  QTest::mousePress(board_, Qt::LeftButton, {}, Middle(2, 2));
  QTest::mouseMove(board_, Middle(6, 9));
  QTest::mouseMove(board_, Middle(4, 5));
  QTest::mouseRelease(board_, Qt::LeftButton, {}, Middle(4, 5));
  int painted = 0;
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) painted += editor_->Model().At(row, col) == '3';
  EXPECT_EQ(painted, 3 * 4);
  EXPECT_EQ(editor_->Model().At(4, 5), '3');

  // The floor around the rectangle is one part: filled with dots, the
  // rectangle stays.
  QTest::mouseClick(shape("Výplň"), Qt::LeftButton);
  editor_->Model().Tool = 'D';
  QTest::mouseClick(board_, Qt::LeftButton, {}, Middle(10, 10));
  EXPECT_EQ(editor_->Model().At(1, 1), 'D');
  EXPECT_EQ(editor_->Model().At(16, 24), 'D');
  EXPECT_EQ(editor_->Model().At(3, 3), '3');
  QTest::keyClick(board_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor_->Model().At(1, 1), 'V');
  QTest::keyClick(board_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor_->Model().At(3, 3), 'V');
  EXPECT_FALSE(editor_->Model().CanUndo());
}

TEST_F(Editor, AProblemClickedTakesTheCursorToItsCell) {
  folder_.WriteFile("boxed.map", MapText(kQuiet));
  editor_->OpenOrNew(folder_.Path() / "boxed.map");
  QListWidget* list = editor_->ProblemList();
  const std::vector<TMapProblem> problems = editor_->Model().Problems();
  ASSERT_EQ(list->count(), int(problems.size()));
  ASSERT_FALSE(problems.empty());
  const TMapProblem& last = problems.back();
  ASSERT_NE(last.Cell.Row, 0);
  QListWidgetItem* item = list->item(list->count() - 1);
  EXPECT_EQ(item->text().toStdString(), last.Text().Czech());
  const QRect place = list->visualItemRect(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
  EXPECT_EQ(editor_->Model().Cursor(), last.Cell);
  // A fix shows at once: floor in place of the walled-in robot.
  QTest::keyClick(board_, 'V');
  const std::vector<TMapProblem> now = editor_->Model().Problems();
  EXPECT_EQ(list->count(), int(now.size()));
  for (const TMapProblem& problem : now)
    EXPECT_NE(problem.Cell, last.Cell) << problem.Text().Czech();
}

TEST_F(Editor, UnsavedChangesAreKeptWhenThePlayerCancels) {
  QTest::keyClick(board_, '5');
  WhenModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons())
      if (button->text() == texts::kEditorCancelButton) button->click();
  });
  EXPECT_FALSE(editor_->close());
  EXPECT_TRUE(editor_->isVisible());
  EXPECT_EQ(editor_->Model().At(1, 1), '5');
  // Nor does the game's window take them away when it closes.
  WhenModal([](QWidget* modal) {
    for (QAbstractButton* button : qobject_cast<QMessageBox*>(modal)->buttons())
      if (button->text() == texts::kEditorCancelButton) button->click();
  });
  main_->show();
  EXPECT_FALSE(main_->close());
  EXPECT_TRUE(editor_->isVisible());
  EXPECT_EQ(events_.MapBoardOfGame(), "");
}

TEST_F(Editor, PlaySavesAndStartsTheMapInTheGame) {
  const std::filesystem::path file = folder_.Path() / "played.map";
  editor_->OpenOrNew(file);
  for (char c : MapText(kJunction)) QTest::keyClick(board_, c);
  // Its robots are walled in: it saves, with a warning that says so.
  bool warned = false;
  WhenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    warned = box->text().contains(texts::kProblemBoxedRobot);
    box->accept();
  });
  QTest::keyClick(board_, Qt::Key_F5);
  EXPECT_TRUE(warned);
  EXPECT_EQ(folder_.ReadFile("played.map"), MapText(kJunction) + "\r\n");
  EXPECT_EQ(game_->World.MapFile, file.string());
  EXPECT_EQ(game_->World.Level, -1);
  EXPECT_FALSE(game_->World.Ranked);
  EXPECT_FALSE(game_->Paused);
  EXPECT_TRUE(game_->World.Timer.Enabled());
  EXPECT_TRUE(main_->isVisible());

  // F5 again on the unchanged map plays it as the file holds it: no save, no
  // second warning.
  namespace fs = std::filesystem;
  const fs::file_time_type written = fs::last_write_time(file) - std::chrono::hours(1);
  fs::last_write_time(file, written);
  const int dots = game_->World.DotsLeft;
  game_->World.DotsLeft = 3;
  editor_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor_));
  bool nagged = false;
  // Fires within a box's own loop, if one opens; harmless later if none does.
  QTimer::singleShot(0, [&nagged] {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      nagged = true;
      box->accept();
    }
  });
  QTest::keyClick(board_, Qt::Key_F5);
  QApplication::processEvents();
  EXPECT_FALSE(nagged);
  EXPECT_EQ(fs::last_write_time(file), written);
  EXPECT_EQ(game_->World.DotsLeft, dots);  // the map put on the board again
  EXPECT_EQ(game_->World.MapFile, file.string());
}

// The world table's board of the game in play is the map's as it was played:
// a map saved again since names the same board until it is played again, and
// a new game on the shipped levels names none. A game loaded from a slot
// counts for no board, on a map or not.
TEST_F(Editor, TheMapsBoardIsOfTheBytesItsGameBeganWith) {
  const std::filesystem::path file = folder_.Path() / "played.map";
  editor_->OpenOrNew(file);
  for (char c : MapText(kJunction)) QTest::keyClick(board_, c);
  WhenModal([](QWidget* warning) { qobject_cast<QMessageBox*>(warning)->accept(); });
  QTest::keyClick(board_, Qt::Key_F5);
  const std::string played = MapBoard(folder_.ReadFile("played.map"));
  EXPECT_EQ(events_.MapBoardOfGame(), played);
  EXPECT_TRUE(events_.GameCounts());
  std::vector<std::string> changed = kJunction;
  changed[1][1] = 'V';
  folder_.WriteFile("played.map", MapText(changed));
  EXPECT_EQ(events_.MapBoardOfGame(), played);
  // Saved and loaded again, the game counts for no board.
  game_->Feed(TInput::Run(TCommand::Save, 1), events_.InputTime());
  game_->Feed(TInput::Run(TCommand::Load, 1), events_.InputTime());
  EXPECT_EQ(events_.MapBoardOfGame(), "");
  EXPECT_FALSE(events_.GameCounts());
  game_->Feed(TInput::Run(TCommand::NewGame), events_.InputTime());
  EXPECT_EQ(events_.MapBoardOfGame(), "");
  EXPECT_TRUE(events_.GameCounts());
  game_->Feed(TInput::Run(TCommand::Save, 2), events_.InputTime());
  game_->Feed(TInput::Run(TCommand::Load, 2), events_.InputTime());
  EXPECT_FALSE(events_.GameCounts());
}

// A level the game came with is saved elsewhere unless the player insists:
// Save asks where, in the player's maps folder, naming no file.
TEST_F(Editor, AShippedLevelIsSavedElsewhereUnlessThePlayerInsists) {
  events_.Folders = {false, folder_.Path(), {}};
  const std::filesystem::path shipped = folder_.Path() / "maps" / "level_7.map";
  folder_.WriteFile("maps/level_7.map", MapText(kJunction));
  editor_->OpenOrNew(shipped);
  QTest::keyClick(board_, 'D');
  QString startedIn, named;
  WhenModal([&](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    startedIn = files->directory().absolutePath();
    named = files->selectedFiles().value(0);
    files->reject();
  });
  QTest::keyClick(board_, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(startedIn.toStdString(), (folder_.Path() / "maps").string());
  EXPECT_FALSE(named.endsWith("level_7.map")) << named.toStdString();
  EXPECT_EQ(folder_.ReadFile("maps/level_7.map"), MapText(kJunction));
  EXPECT_TRUE(editor_->Model().Modified());

  // Chosen by name in the dialog, the level is replaced after all.
  editor_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor_));
  WhenModal([&](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    files->selectFile(QString::fromStdString(shipped.string()));
    // The dialog asks before it replaces a file: yes.
    bool asked = false;
    WhenModal([&](QWidget* confirm) {
      auto* box = qobject_cast<QMessageBox*>(confirm);
      ASSERT_NE(box, nullptr);
      asked = true;
      box->button(QMessageBox::Yes)->click();
    });
    QMetaObject::invokeMethod(files, "accept");
    EXPECT_TRUE(asked);
    // Then the saved map's problems, as after any save.
    WhenModal([](QWidget* problems) { qobject_cast<QDialog*>(problems)->accept(); });
  });
  QTest::keyClick(board_, Qt::Key_S, Qt::ControlModifier);
  EXPECT_NE(folder_.ReadFile("maps/level_7.map"), MapText(kJunction));
  EXPECT_FALSE(editor_->Model().Modified());
}

// The editor has a size of its own, kept for the next time it opens, whatever
// the game window's.
TEST_F(Editor, HasAZoomOfItsOwn) {
  const int windows = main_->Zoom();
  ASSERT_NE(windows, 3);
  QAction* thrice = nullptr;
  for (QAction* action : editor_->findChildren<QAction*>())
    if (action->text() == "&3×") thrice = action;
  ASSERT_NE(thrice, nullptr);
  thrice->trigger();
  EXPECT_EQ(board_->size(), QSize(kCols, kRows) * kCellSize * 3);
  EXPECT_EQ(board_->CellAt(Middle(3, 4)), (TMapCell{3, 4}));
  EXPECT_GE(editor_->width(), board_->width());
  EXPECT_EQ(main_->EditorZoom(), 3);
  EXPECT_EQ(main_->Zoom(), windows);

  editor_->Model().New();
  editor_->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  game_->OpenEditor();
  editor_ = events_.Editor();
  ASSERT_NE(editor_, nullptr);
  EXPECT_EQ(editor_->Board()->Zoom(), 3);
  board_ = editor_->Board();
}

TEST_F(Editor, HasTheGamesIcon) { EXPECT_FALSE(editor_->windowIcon().isNull()); }

// A map the game refuses is reported; the game stays as it was, paused
// behind the editor, which keeps the map to be mended.
TEST_F(Editor, PlayWithAMapTheGameRefusesLeavesTheGameAsItWas) {
  const int dots = game_->World.DotsLeft;
  editor_->OpenOrNew(folder_.Path() / "refused.map");
  std::vector<std::string> map = kJunction;
  map[14][9] = 'R';  // a fifth robot
  for (char c : MapText(map)) QTest::keyClick(board_, c);
  QString reported;
  WhenModal([&](QWidget* saved) {
    WhenModal([&](QWidget* report) {
      reported = qobject_cast<QMessageBox*>(report)->text();
      qobject_cast<QMessageBox*>(report)->accept();
    });
    qobject_cast<QMessageBox*>(saved)->accept();
  });
  QTest::keyClick(board_, Qt::Key_F5);
  EXPECT_TRUE(reported.contains("refused.map")) << reported.toStdString();
  EXPECT_EQ(folder_.ReadFile("refused.map"), MapText(map) + "\r\n");
  EXPECT_EQ(game_->World.Level, 1);
  EXPECT_EQ(game_->World.DotsLeft, dots);
  EXPECT_TRUE(game_->World.Ranked);
  EXPECT_TRUE(game_->Paused);
  EXPECT_FALSE(game_->World.Timer.Enabled());
  EXPECT_FALSE(main_->isVisible());
  EXPECT_TRUE(editor_->isVisible());
  EXPECT_EQ(events_.MapBoardOfGame(), "");
}

// At zoom 2 each pixel of the board is a crisp 2 x 2 block of the zoom-1 picture.
TEST_F(Editor, AZoomedBoardIsTheSamePictureInWholePixels) {
  TMapEditor map;
  const std::string tools = TMapEditor::kTools;
  for (std::size_t n = 0; n < tools.size(); ++n) map.Paint(3, int(n) + 2, tools[n]);
  TEditorBoard one(map, pictures_, 1, nullptr), two(map, pictures_, 2, nullptr);
  ASSERT_EQ(two.size(), one.size() * 2);
  // Below the cursor's row, where only cells are drawn.
  const QRect cells(0, kCellSize, one.width(), one.height() - kCellSize);
  const QImage small = one.grab(cells).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage big = two.grab(QRect(cells.topLeft() * 2, cells.size() * 2))
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(big, small.scaled(small.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

}  // namespace
