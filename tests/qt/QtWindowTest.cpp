// The real window's input: keys and clicks through Qt, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "app/Hltavec.h"
#include "app/Program.h"
#include "app/Wokno.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "platform/Application.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtBackend.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

using namespace test;

class QtWindow : public testing::Test {
 protected:
  void SetUp() override {
    folder_.WriteMap(1, kJunction);
    backend_ = std::make_unique<platform::qt::QtBackend>();
    application_ = std::make_unique<platform::TApplication>(folder_.Path() / "hltavec");
    StartGame(*application_);
    backend_->ShowMainForm(*Wokno);
    canvas_ = backend_->mainWindow()->canvas();
  }
  void TearDown() override {
    application_->DestroyForms();
    application_.reset();
    backend_.reset();
  }

  GameFolder folder_;
  std::unique_ptr<platform::qt::QtBackend> backend_;
  std::unique_ptr<platform::TApplication> application_;
  QWidget* canvas_ = nullptr;
};

TEST_F(QtWindow, ShortCutsRunTheirCommandsAndOtherKeysReachTheHero) {
  QTest::keyClick(canvas_, Qt::Key_F3);
  EXPECT_EQ(Wokno->Pause1->Caption(), "&Pokracovat");
  QTest::keyClick(canvas_, Qt::Key_F3);
  EXPECT_EQ(Wokno->Pause1->Caption(), "&Pause");
  for (auto key : {Qt::Key_S, Qt::Key_L, Qt::Key_N})
    QTest::keyClick(canvas_, key, Qt::ControlModifier);
  // The Ctrl key itself reaches the hero, as any key does; S, L and N are the menu's.
  EXPECT_EQ(Hero->LastKey, 17);
  EXPECT_EQ(Wokno->Pause1->Caption(), "&Pause");
  QTest::keyClick(canvas_, Qt::Key_Down);
  EXPECT_EQ(Hero->LastKey, 40);
  EXPECT_EQ(World->Timer->Interval(), 60);  // the key ended the wait
  QTest::keyClick(canvas_, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(Hero->LastKey, 37);
  QTest::keyClick(canvas_, Qt::Key_F2);
  EXPECT_EQ(World->Timer->Interval(), 5000);  // a new game's wait
  QTest::keyClick(canvas_, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(application_->Terminated());
}

TEST_F(QtWindow, ClickOnTheBoardTogglesThePause) {
  const QPoint cell(CellLeft(10) + 12, CellTop(8) + 12);
  QTest::mouseClick(canvas_, Qt::LeftButton, {}, cell);
  EXPECT_EQ(Wokno->Pause1->Caption(), "&Pokracovat");
  QTest::mouseClick(canvas_, Qt::LeftButton, {}, QPoint(Hero->Left() + 3, Hero->Top() + 3));
  EXPECT_EQ(Wokno->Pause1->Caption(), "&Pause");
  // The status strip's panels take no clicks.
  QTest::mouseClick(canvas_, Qt::LeftButton, {}, QPoint(350, 15));
  EXPECT_EQ(Wokno->Pause1->Caption(), "&Pause");
}

TEST_F(QtWindow, MenuBarShowsTheTreeWithItsShortCuts) {
  QMenuBar* bar = backend_->mainWindow()->menuBar();
  QStringList titles;
  for (QAction* action : bar->actions()) titles << action->text();
  EXPECT_EQ(titles, QStringList({"&Hra", "&Nastavení", "&Info"}));
  QMenu* game = bar->actions()[0]->menu();
  QStringList items;
  for (QAction* action : game->actions()) items << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(items, QStringList({"&Nová\tF2", "&Pause\tF3", "&Otevřít...\tF4", "&Uložit", "N&ačíst",
                                "-", "&Konec\tCtrl+Q"}));
  EXPECT_TRUE(game->actions()[0]->font().bold());
  // Triggering an item runs the command; the caption follows the pause.
  game->actions()[1]->trigger();
  EXPECT_EQ(game->actions()[1]->text(), "&Pokracovat\tF3");
  QMenu* sound = bar->actions()[1]->menu()->actions()[0]->menu();
  sound->actions()[1]->trigger();
  EXPECT_EQ(Wokno->SoundMode, 2);
  EXPECT_TRUE(sound->actions()[1]->isChecked());
  EXPECT_FALSE(sound->actions()[2]->isChecked());
}

TEST_F(QtWindow, WindowIsFixedAtItsClientSize) {
  EXPECT_EQ(canvas_->size(), QSize(600, 440));
  EXPECT_EQ(backend_->mainWindow()->windowTitle(), "Hltavec");
  EXPECT_EQ(backend_->mainWindow()->minimumSize(), backend_->mainWindow()->maximumSize());
}

}  // namespace
