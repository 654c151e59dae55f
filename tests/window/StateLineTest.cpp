// The line under the picture: every text it can say fits its width at every
// zoom in both languages, its letters grow with the picture, and a
// confirmation gives way to the state again.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <vector>

#include "app/KeyBindings.h"
#include "core/game/State.h"
#include "core/text/Texts.h"
#include "tests/window/WindowTesting.h"
#include "view/Language.h"
#include "window/Dialogs.h"
#include "window/KeyMap.h"
#include "window/MainWindow.h"
#include "window/QtLanguage.h"

namespace {

using namespace test;

class StateLine : public testing::Test, protected WindowParts {
 protected:
  void SetUp() override {
    game_ = StartedGame(folder_, events_, pictures_, sounds_);
    OpenShown();
  }
  void TearDown() override { SetWindowLanguage(TLanguage::Czech); }

  QLabel* Line() const { return window_->statusBar()->findChild<QLabel*>(); }
  QTimer* Confirmation() const { return window_->findChild<QTimer*>("confirmation"); }
};

// Keys with long names: the keypad steering, Backspace to pause.
TKeyBindings LongKeys() {
  TKeyBindings keys = TKeyBindings::Arrows();
  keys[TControl::Up] = 0x68;  // the keypad's 8, 4, 2, 6
  keys[TControl::Left] = 0x64;
  keys[TControl::Down] = 0x62;
  keys[TControl::Right] = 0x66;
  keys[TControl::Pause] = 8;
  keys[TControl::NewGame] = 0x6B;  // Num +
  return keys;
}

// Everything the line can say.
std::vector<TText> EveryText() {
  std::vector<TText> texts = {texts::kStateNameEntry, TText(texts::kVolumeSet, {"100"}),
                              texts::kVolumeMuted, TText(texts::kSavedToSlot, {"4"})};
  const TPlayState plays[] = {TPlayState::GetReady, TPlayState::Playing, TPlayState::Paused,
                              TPlayState::PausedOnLeave, TPlayState::GameOver};
  for (const TKeyBindings& keys : {TKeyBindings::Arrows(), TKeyBindings::Wasd(), LongKeys()})
    for (const TPlayState play : plays) {
      texts.push_back(::StateLine({play, TUnranked::OpenedMap, -1}, StateKeys(keys)));
      for (const int level : {1, 99}) {
        texts.push_back(::StateLine({play, TUnranked::No, level}, StateKeys(keys)));
        texts.push_back(::StateLine({play, TUnranked::LoadedGame, level}, StateKeys(keys)));
      }
    }
  return texts;
}

TEST_F(StateLine, EveryTextFitsAtEveryZoomInBothLanguages) {
  EXPECT_EQ(StateKeys(LongKeys()).Steer, "Num 8/4/2/6");
  EXPECT_EQ(StateKeys(TKeyBindings::Wasd()).Steer, "W/A/S/D");
  EXPECT_EQ(StateKeys(TKeyBindings::Arrows()).Steer, "");
  const std::vector<TText> texts = EveryText();
  for (const TLanguage language : {TLanguage::Czech, TLanguage::English}) {
    window_->Action("Language" + LanguageCode(language))->trigger();
    for (const int zoom : {1, 2, 3}) {
      window_->SetZoom(zoom);
      QApplication::processEvents();
      ASSERT_EQ(window_->Zoom(), zoom);
      const QLabel* line = Line();
      const int width = line->contentsRect().width();
      EXPECT_LE(width, layout::kWidth * zoom);
      EXPECT_GE(width, layout::kWidth * zoom - 20);
      const QFontMetrics metrics(line->font());
      for (const TText& text : texts) {
        const QString shown = QShown(text);
        EXPECT_LE(metrics.horizontalAdvance(shown), width)
            << shown.toStdString() << " at " << zoom << "x: " << metrics.horizontalAdvance(shown)
            << " of " << width << " pixels";
      }
    }
  }
}

// At 3x the letters are three times as tall as at 1x, the line three times as high.
TEST_F(StateLine, GrowsWithThePicture) {
  const int height1 = QFontMetrics(Line()->font()).height();
  const int line1 = window_->statusBar()->height();
  window_->SetZoom(3);
  EXPECT_GE(QFontMetrics(Line()->font()).height(), 3 * height1 - 3);
  EXPECT_EQ(window_->statusBar()->height(), 3 * line1);
  window_->SetZoom(1);
  EXPECT_EQ(QFontMetrics(Line()->font()).height(), height1);
  EXPECT_EQ(window_->statusBar()->height(), line1);
}

// "Hlasitost 40 %" stands for a few seconds, then the state is back, whatever
// it was (the game over's hint too).
TEST_F(StateLine, AConfirmationGivesWayToTheStateAgain) {
  game_->Hero.Lives = -1;
  window_->Refresh();
  const QString over = window_->StateLine();
  EXPECT_EQ(over, "Kolo 1 · Konec hry: F2 je nová hra");
  window_->Action("Volume40")->trigger();
  EXPECT_EQ(window_->StateLine(), "Hlasitost 40 %");
  QTimer* timer = Confirmation();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_GE(timer->interval(), 2000);
  EXPECT_LE(timer->interval(), 6000);
  // The game goes on meanwhile: the line says the confirmation still.
  window_->Refresh();
  EXPECT_EQ(window_->StateLine(), "Hlasitost 40 %");
  timer->start(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }));
  EXPECT_EQ(window_->StateLine(), over);
}

// While the name entry waits, the line says how to confirm it; then the state again.
TEST_F(StateLine, TheNameEntrySaysEnterConfirms) {
  QString during;
  WhenModal([&](QWidget* modal) {
    during = window_->StateLine();
    auto* dialog = qobject_cast<TNameDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog->Edit(), Qt::Key_Return);
  });
  events_.AskName("Šárka");
  EXPECT_EQ(during, "Nový rekord: napište jméno a potvrďte klávesou Enter");
  EXPECT_NE(window_->StateLine(), during);
}

}  // namespace
