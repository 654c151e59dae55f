// The player's own keys in the real window: chosen in Nastavení → Klávesy,
// steering the hero, kept for the next run.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/KeyBindings.h"
#include "core/game/Game.h"
#include "tests/window/WindowTesting.h"
#include "view/Language.h"
#include "view/Startup.h"
#include "window/Canvas.h"
#include "window/KeyMap.h"
#include "window/KeysDialog.h"
#include "window/MainWindow.h"
#include "window/QtLanguage.h"
#include "window/Settings.h"

namespace {

using namespace test;

TKeyBindings With(TControl control, TKey key, TKeyBindings keys) {
  keys[control] = key;
  return keys;
}

class Keys : public testing::Test, protected WindowParts {
 protected:
  void SetUp() override {
    game_ = StartedGame(folder_, events_, pictures_, sounds_);
    OpenShown();
  }

  // Nastavení → Klávesy, worked by body, then answered with OK.
  void ChooseKeys(const std::function<void(TKeysDialog&)>& body) {
    WhenModal([body](QWidget* modal) {
      auto* dialog = qobject_cast<TKeysDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      body(*dialog);
      dialog->accept();
    });
    window_->Action("Keys")->trigger();
  }

  // A key as the window system delivers it, through the window's short cuts.
  void Press(Qt::Key key) { QTest::keyClick(window_->windowHandle(), key); }
};

// A control's button waits for a key, which the dialog takes as it comes.
void Bind(TKeysDialog& dialog, TControl control, Qt::Key key) {
  QTest::mouseClick(dialog.KeyButton(control), Qt::LeftButton);
  QTest::keyClick(dialog.windowHandle(), key);
}

TEST_F(Keys, AReboundKeySteersAndPausesInTheRealWindow) {
  ChooseKeys([](TKeysDialog& dialog) {
    QTest::mouseClick(dialog.WasdButton(), Qt::LeftButton);
    Bind(dialog, TControl::Pause, Qt::Key_P);
  });
  EXPECT_EQ(window_->Settings().Keys, With(TControl::Pause, 'P', TKeyBindings::Wasd()));
  // The get-ready line names the player's steering keys, not the arrows.
  EXPECT_EQ(window_->StateLine(), "Kolo 1 · Připravte se: hru spustí W/A/S/D, jinak začne sama");
  Press(Qt::Key_W);  // ends the get-ready wait as the Up arrow would
  EXPECT_EQ(game_->Hero.LastKey, vk::Up);
  EXPECT_EQ(game_->World.Timer.Interval(), kPlayInterval);
  Press(Qt::Key_D);
  EXPECT_EQ(game_->Hero.LastKey, vk::Right);
  // The arrows steer no more.
  Press(Qt::Key_Up);
  EXPECT_NE(game_->Hero.LastKey, vk::Up);
  EXPECT_NE(game_->Hero.LastKey, vk::Right);
  Press(Qt::Key_P);
  EXPECT_TRUE(game_->Paused);
  EXPECT_EQ(window_->Action("Pause1")->shortcut(), QKeySequence(Qt::Key_P));
  // The line under the picture names the player's key.
  EXPECT_EQ(window_->StateLine(), "Kolo 1 · Pauza: P nebo klik na plochu pokračuje");
  Press(Qt::Key_F3);  // F3 is a key like any other now
  EXPECT_TRUE(game_->Paused);
  Press(Qt::Key_P);
  EXPECT_FALSE(game_->Paused);
  // Back to the arrows. The dialog is no window of the game's: play paused
  // as the window was left for it.
  ChooseKeys([](TKeysDialog& dialog) { QTest::mouseClick(dialog.ArrowsButton(), Qt::LeftButton); });
  EXPECT_TRUE(game_->PausedOnLeave);
  Press(Qt::Key_F3);
  EXPECT_FALSE(game_->Paused);
  Press(Qt::Key_Left);
  EXPECT_EQ(game_->Hero.LastKey, vk::Left);
}

TEST_F(Keys, TheDialogRefusesAKeyAndSaysWhy) {
  struct Case {
    Qt::Key key;
    TControl control;
    const char* said;  // in the refusal
  };
  const Case cases[] = {
      {Qt::Key_Down, TControl::Up, "už má Dolů."},
      {Qt::Key_F2, TControl::Pause, "už má Nová hra."},
      {Qt::Key_F4, TControl::Up, "„Otevřít...“"},
      {Qt::Key_F1, TControl::Left, "„Nápověda“"},
      {Qt::Key_M, TControl::NewGame, "„Ztlumit“"},
      {Qt::Key_F11, TControl::Right, "„Celá obrazovka“"},
      // Esc neither closes the dialog nor is taken.
      {Qt::Key_Escape, TControl::Pause, "„Celá obrazovka“"},
      {Qt::Key_Shift, TControl::Up, "nelze použít samotnou"},
  };
  ChooseKeys([&](TKeysDialog& dialog) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.said);
      Bind(dialog, c.control, c.key);
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(dialog.Keys(), TKeyBindings::Arrows());
      EXPECT_TRUE(dialog.Refusal()->text().contains(QString::fromUtf8(c.said)))
          << dialog.Refusal()->text().toStdString();
      EXPECT_EQ(dialog.KeyButton(c.control)->text(), KeyLabel(TKeyBindings::Arrows()[c.control]));
    }
    // Tab and Space are keys like others, taken rather than moving the focus
    // or pressing the button; a taken key clears the refusal.
    Bind(dialog, TControl::Up, Qt::Key_Tab);
    Bind(dialog, TControl::Pause, Qt::Key_Space);
    EXPECT_EQ(dialog.Refusal()->text(), "");
    EXPECT_EQ(dialog.Keys()[TControl::Up], vk::Tab);
    EXPECT_EQ(dialog.Keys()[TControl::Pause], vk::Space);
  });
  EXPECT_EQ(window_->Settings().Keys[TControl::Up], vk::Tab);
}

TEST_F(Keys, CancelKeepsTheKeysAsTheyWere) {
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<TKeysDialog*>(modal);
    QTest::mouseClick(dialog->WasdButton(), Qt::LeftButton);
    dialog->reject();
  });
  window_->Action("Keys")->trigger();
  EXPECT_EQ(window_->Settings().Keys, TKeyBindings::Arrows());
  Press(Qt::Key_W);
  EXPECT_EQ(game_->Hero.LastKey, 'W');
}

TEST_F(Keys, TheKeysSurviveARestart) {
  ChooseKeys([](TKeysDialog& dialog) {
    QTest::mouseClick(dialog.WasdButton(), Qt::LeftButton);
    Bind(dialog, TControl::NewGame, Qt::Key_N);
  });
  OpenShown();
  const TKeyBindings chosen = With(TControl::NewGame, 'N', TKeyBindings::Wasd());
  EXPECT_EQ(window_->Settings().Keys, chosen);
  Press(Qt::Key_S);
  EXPECT_EQ(game_->Hero.LastKey, vk::Down);
  EXPECT_EQ(window_->Action("Nov1")->shortcut(), QKeySequence(Qt::Key_N));
}

// A settings file edited by hand into keys the game could not have written
// gives the game's own keys.
TEST(KeySettings, ASetTheGameCouldNotHaveWrittenGivesTheArrows) {
  GameFolder folder;
  const QString file = QString::fromStdString((folder.Path() / "hltavec.conf").string());
  const TKeyBindings wasd = TKeyBindings::Wasd();
  struct Case {
    const char* what;
    const char* key;
    QVariant value;
    TKeyBindings read;
  };
  const Case cases[] = {
      {"as written", "keys/up", 'W', wasd},
      {"two controls on one key", "keys/up", 'S', TKeyBindings::Arrows()},
      {"F4, the menu's", "keys/pause", vk::F1 + 3, TKeyBindings::Arrows()},
      {"a word", "keys/left", "A", TKeyBindings::Arrows()},
      {"out of range", "keys/right", 70000, TKeyBindings::Arrows()},
      {"missing", "keys/newGame", QVariant(), TKeyBindings::Arrows()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(file);
    {
      QSettings store(file, QSettings::IniFormat);
      TSettings settings;
      settings.Keys = wasd;
      WriteSettings(store, settings);
      if (c.value.isValid())
        store.setValue(c.key, c.value);
      else
        store.remove(c.key);
    }
    EXPECT_EQ(ReadSettings(QSettings(file, QSettings::IniFormat)).Keys, c.read);
  }
}

// Every short cut of the window's own that is a key alone is one no control
// may have, so that a rebound key never silently stops working.
TEST_F(Keys, NoControlMayHaveAShortCutOfTheWindows) {
  for (QAction* action : window_->findChildren<QAction*>()) {
    if (action == window_->Action("Nov1") || action == window_->Action("Pause1")) continue;
    for (const QKeySequence& keys : action->shortcuts()) {
      const QKeyCombination combination = keys[0];
      if (combination.keyboardModifiers() != Qt::NoModifier) continue;
      const QKeyEvent event(QEvent::KeyPress, combination.key(), Qt::NoModifier);
      EXPECT_TRUE(RefuseKey(TKeyBindings::Arrows(), TControl::Up, VirtualKey(event)))
          << keys.toString().toStdString();
    }
  }
}

}  // namespace
