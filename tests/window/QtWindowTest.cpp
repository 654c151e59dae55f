// The real window: keys, clicks, menus, the clock and the dialogs through Qt,
// on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <utility>

#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "picture/Painter.h"
#include "session/replay/ReplayFolder.h"
#include "tests/window/WindowTesting.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"
#include "view/Language.h"
#include "view/Startup.h"
#include "window/Canvas.h"
#include "window/Dialogs.h"
#include "window/MainWindow.h"
#include "window/QtLanguage.h"
#include "window/QtPicture.h"
#include "window/WindowEvents.h"
#include "window/Zoom.h"

namespace {

using namespace test;

// The window's events, with a look at the sounds the game asks for.
class TestEvents : public TWindowEvents {
 public:
  using TWindowEvents::TWindowEvents;
  void PlaySound(TSound sound) override {
    if (OnSound) OnSound();
    TWindowEvents::PlaySound(sound);
  }
  std::function<void()> OnSound;
  // The menu bar's inputs, each with whether one of the game's windows was open then.
  void InputTaken(const TInput& input, std::int64_t time) override {
    if (input.Kind == TInput::MenuOpened || input.Kind == TInput::MenuClosed)
      menuInputs.emplace_back(input.Kind, DialogOpen());
    TWindowEvents::InputTaken(input, time);
  }
  std::vector<std::pair<TInput::TKind, bool>> menuInputs;
};

// Types text key by key, letters beyond Latin-1 too.
void Type(QWidget* widget, const QString& text) {
  for (const QString& letter : text.split(QString(), Qt::SkipEmptyParts))
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, letter, Qt::NoModifier);
}

class Window : public testing::Test {
 protected:
  void SetUp() override {
    game_ = StartedGame(folder_, events_, pictures_, sounds_);
    // 1× as from the command line: the screen would choose 2×.
    Open({Store(), 1});
  }

  // The test's own settings file, read afresh as a new run would.
  QSettings* Store() {
    store_ = std::make_unique<QSettings>(
        QString::fromStdString((folder_.Path() / "hltavec.conf").string()), QSettings::IniFormat);
    return store_.get();
  }
  void Open(const TWindowOptions& options) {
    window_.reset();
    window_ = std::make_unique<TMainWindow>(*game_, pictures_, events_, options);
    canvas_ = window_->Canvas();
  }

  // Shown and active, so that the menu's short cuts take their keys.
  void Show() {
    window_->show();
    Activate();
  }
  void Activate() {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    canvas_->setFocus();
  }

  // What the screen holds of the canvas: only what the window has drawn so far.
  QImage OnScreen() {
    QApplication::sendPostedEvents();
    const QPoint at = canvas_->mapTo(window_.get(), QPoint(0, 0));
    return window_->screen()
        ->grabWindow(window_->winId(), at.x(), at.y(), canvas_->width(), canvas_->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // The runner's picture, each pixel a zoom × zoom block.
  QImage Composed(int zoom = 1) {
    const QImage picture = ToQImage(TPainter().Compose(SceneOf(*game_, pictures_, StripLabels())))
                               .convertToFormat(QImage::Format_RGB32);
    return picture.scaled(picture.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }

  QString Caption(const char* item) { return window_->Action(item)->text(); }
  // A confirmation's few seconds are over.
  void EndConfirmation() {
    auto* timer = window_->findChild<QTimer*>("confirmation");
    ASSERT_NE(timer, nullptr);
    if (!timer->isActive()) return;
    timer->start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }));
  }

  GameFolder folder_;
  TPictures pictures_;
  TSounds sounds_;
  TestEvents events_{pictures_, sounds_};
  std::unique_ptr<TGame> game_;
  std::unique_ptr<QSettings> store_;
  std::unique_ptr<TMainWindow> window_;
  TCanvas* canvas_ = nullptr;
};

TEST_F(Window, ShortCutsRunTheirCommandsAndOtherKeysReachTheHero) {
  Show();
  const TKey firstKey = game_->Hero.LastKey;
  QTest::keyClick(canvas_, Qt::Key_F3);
  EXPECT_TRUE(game_->Paused);
  EXPECT_EQ(Caption("Pause1"), "&Pokracovat");
  QTest::keyClick(canvas_, Qt::Key_F3);
  EXPECT_FALSE(game_->Paused);
  EXPECT_EQ(Caption("Pause1"), "&Pause");
  // A short cut is no key for the hero: the get-ready wait goes on.
  EXPECT_EQ(game_->Hero.LastKey, firstKey);
  EXPECT_EQ(game_->World.Timer.Interval(), kReadyInterval);
  QTest::keyClick(canvas_, Qt::Key_Down);
  EXPECT_EQ(game_->Hero.LastKey, vk::Down);
  EXPECT_EQ(game_->World.Timer.Interval(), kPlayInterval);  // the key ended the wait
  // The Ctrl key itself reaches the hero, as any key does; S, L and N are the
  // submenus' and do nothing.
  for (auto key : {Qt::Key_S, Qt::Key_L, Qt::Key_N}) {
    QTest::keyClick(canvas_, key, Qt::ControlModifier);
    EXPECT_EQ(game_->Hero.LastKey, vk::Control);
  }
  EXPECT_FALSE(game_->Paused);
  QTest::keyClick(canvas_, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(game_->Hero.LastKey, vk::Left);
  QTest::keyClick(canvas_, Qt::Key_F2);
  EXPECT_EQ(game_->World.Timer.Interval(), kReadyInterval);  // a new game's wait
  WhenModal([](QWidget* modal) {
    EXPECT_NE(qobject_cast<QFileDialog*>(modal), nullptr);
    qobject_cast<QDialog*>(modal)->reject();
  });
  QTest::keyClick(canvas_, Qt::Key_F4);
  EXPECT_FALSE(game_->Paused);
  QTest::keyClick(canvas_, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(events_.QuitAsked());
  EXPECT_FALSE(window_->isVisible());
}

// Keys the game has no name of its own for reach the hero as any key does,
// pressed as the window system delivers them: they end the get-ready wait and
// take the place of a buffered turn.
TEST_F(Window, EveryKeyTheMenuDoesNotTakeReachesTheHero) {
  Show();
  QWindow* keyboard = window_->windowHandle();
  struct Case {
    const char* what;
    int key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    TKey code;
  };
  const Case cases[] = {
      {"ě, the Czech keyboard's 2", 0x11A, "ě", Qt::NoModifier, '2'},
      {"é, the Czech keyboard's 0", 0xC9, "é", Qt::NoModifier, '0'},
      {"ů", 0x16E, "ů", Qt::NoModifier, 255},
      {"the back quote", Qt::Key_QuoteLeft, "`", Qt::NoModifier, 192},
      {"keypad 5", Qt::Key_5, "5", Qt::KeypadModifier, 101},
      {"keypad *", Qt::Key_Asterisk, "*", Qt::KeypadModifier, 106},
      {"keypad −", Qt::Key_Minus, "-", Qt::KeypadModifier, 109},
      {"keypad Enter", Qt::Key_Enter, "\r", Qt::KeypadModifier, 13},
      {"keypad 4 without Num Lock", Qt::Key_Left, "", Qt::KeypadModifier, vk::Left},
      {"AltGr", Qt::Key_AltGr, "", Qt::NoModifier, 255},
      {"a key with no code at all", Qt::Key_unknown, "", Qt::NoModifier, 255},
  };
  auto press = [&](int key, const char* text, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Click, keyboard, Qt::Key(key), QString::fromUtf8(text), modifiers);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTest::keyClick(keyboard, Qt::Key_F2);
    ASSERT_EQ(game_->World.Timer.Interval(), kReadyInterval);
    press(c.key, c.text, c.modifiers);
    EXPECT_EQ(game_->World.Timer.Interval(), kPlayInterval);
    EXPECT_EQ(game_->Hero.LastKey, c.code);
    QTest::keyClick(keyboard, c.code == vk::Left ? Qt::Key_Up : Qt::Key_Left);
    press(c.key, c.text, c.modifiers);
    EXPECT_EQ(game_->Hero.LastKey, c.code);
  }
}

// Esc closes an open menu and hands the keyboard back to the game: the arrows
// steer again rather than walk the menu bar.
TEST_F(Window, AfterEscClosesAMenuTheArrowsSteer) {
  Show();
  QWindow* keyboard = window_->windowHandle();
  QMenuBar* bar = window_->menuBar();
  const std::pair<const char*, std::function<void()>> openings[] = {
      {"Alt+H", [&] { QTest::keyClick(keyboard, Qt::Key_H, Qt::AltModifier); }},
      {"a click on Hra",
       [&] {
         const QPoint hra = bar->actionGeometry(window_->Action("Hra1")).center();
         QTest::mouseClick(bar, Qt::LeftButton, {}, hra);
       }},
  };
  for (const auto& [what, open] : openings) {
    SCOPED_TRACE(what);
    open();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(keyboard, Qt::Key_F2);
    QTest::keyClick(keyboard, Qt::Key_Left);
    EXPECT_EQ(game_->Hero.LastKey, vk::Left);
    EXPECT_EQ(game_->World.Timer.Interval(), kPlayInterval);
    QTest::keyClick(keyboard, Qt::Key_Up);
    EXPECT_EQ(game_->Hero.LastKey, vk::Up);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(window_->focusWidget(), canvas_);
  }
}

TEST_F(Window, ClickOnTheBoardOrACreatureTogglesThePause) {
  Show();
  const TPotvora& robot = game_->Roboti.Robots[2];
  const QPoint hero(game_->Hero.Left + 3, game_->Hero.Top + 3);
  const QPoint cell(CellLeft(10) + 12, CellTop(8) + 12),
      otherCell(CellLeft(11) + 12, CellTop(8) + 12);
  const QPoint plate = ToQRect(layout::kGameOver).center();
  struct Case {
    const char* what;
    QPoint press, release;
    bool gameOver;
    Qt::MouseButton button;
    bool toggles;
  };
  const Case cases[] = {
      {"a board cell", cell, cell, false, Qt::LeftButton, true},
      {"the hero", hero, hero, false, Qt::LeftButton, true},
      {"a robot", QPoint(robot.Left + 20, robot.Top + 20), QPoint(robot.Left + 1, robot.Top + 1),
       false, Qt::LeftButton, true},
      {"the board under the plate, with no plate", plate, plate, false, Qt::LeftButton, true},
      {"the status strip", QPoint(350, 15), QPoint(350, 15), false, Qt::LeftButton, false},
      {"the strip's last line", QPoint(100, 39), QPoint(100, 39), false, Qt::LeftButton, false},
      {"the game-over plate", plate, plate, true, Qt::LeftButton, false},
      {"a press and a release on two cells", cell, otherCell, false, Qt::LeftButton, false},
      {"the hero and then a cell", hero, cell, false, Qt::LeftButton, false},
      {"the right button", cell, cell, false, Qt::RightButton, false},
  };
  // At 3× a point of the picture is any of the nine pixels of its block.
  for (int zoom : {1, 3}) {
    window_->SetZoom(zoom);
    for (const QPoint& within : {QPoint(0, 0), QPoint(zoom - 1, zoom - 1)})
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(zoom) + "×");
        game_->GameOverShown = c.gameOver;
        const bool paused = game_->Paused;
        QTest::mousePress(canvas_, c.button, {}, c.press * zoom + within);
        QTest::mouseRelease(canvas_, c.button, {}, c.release * zoom + within);
        EXPECT_EQ(game_->Paused, c.toggles ? !paused : paused);
        EXPECT_EQ(Caption("Pause1"), game_->Paused ? "&Pokracovat" : "&Pause");
      }
  }
}

TEST_F(Window, MenuBarShowsTheGamesMenu) {
  QMenuBar* bar = window_->menuBar();
  QStringList titles;
  for (QAction* action : bar->actions()) titles << action->text();
  EXPECT_EQ(titles, QStringList({"&Hra", "&Nastavení", "&Info"}));
  QMenu* gameMenu = bar->actions()[0]->menu();
  QStringList items;
  for (QAction* action : gameMenu->actions())
    items << (action->isSeparator() ? "-" : action->text() + "|" + action->shortcut().toString());
  EXPECT_EQ(items, QStringList({"&Nová|F2", "&Pause|F3", "&Otevřít...|F4", "&Uložit|", "N&ačíst|",
                                "&Editor map...|", "Přehrát &záznam...|", "-", "&Konec|Ctrl+Q"}));
  EXPECT_TRUE(gameMenu->actions()[0]->font().bold());
  EXPECT_FALSE(gameMenu->actions()[1]->font().bold());
  for (int slotMenu : {3, 4}) {
    QStringList slotItems;
    for (QAction* action : gameMenu->actions()[slotMenu]->menu()->actions())
      slotItems << action->text();
    EXPECT_EQ(slotItems, QStringList({"Hra &1", "Hra &2", "Hra &3", "Hra &4"}));
  }
  QStringList info;
  for (QAction* action : bar->actions()[2]->menu()->actions()) info << action->text();
  EXPECT_EQ(info, QStringList({"&Tabulka...", "&O aplikaci...", "&Nápověda"}));
  EXPECT_EQ(window_->Action("Help")->shortcut(), QKeySequence(Qt::Key_F1));

  // Triggering an item runs its command; the caption follows the pause.
  gameMenu->actions()[1]->trigger();
  EXPECT_TRUE(game_->Paused);
  EXPECT_EQ(gameMenu->actions()[1]->text(), "&Pokracovat");
  window_->Action("Hra21")->trigger();
  EXPECT_FALSE(folder_.ReadFile("sources/saves.sav").empty());
}

// The sound items are a radio group whose mark follows the game's sound mode,
// however it was set.
TEST_F(Window, SoundMarkFollowsTheSoundMode) {
  QMenu* sound = window_->menuBar()->actions()[1]->menu()->actions()[0]->menu();
  ASSERT_NE(sound, nullptr);
  QStringList names;
  for (QAction* action : sound->actions()) names << action->text();
  EXPECT_EQ(names, QStringList({"žádný", "PC-speaker", "Sound Blaster"}));
  auto marks = [&] {
    std::vector<bool> checked;
    for (QAction* action : sound->actions()) checked.push_back(action->isChecked());
    return checked;
  };
  EXPECT_EQ(marks(), std::vector<bool>({false, false, true}));
  sound->actions()[1]->trigger();
  EXPECT_EQ(game_->SoundMode, kSpeakerSound);
  EXPECT_EQ(marks(), std::vector<bool>({false, true, false}));
  sound->actions()[0]->trigger();
  EXPECT_EQ(game_->SoundMode, kNoSound);
  EXPECT_EQ(marks(), std::vector<bool>({true, false, false}));
  // Loading a game sets the mode too; the next refresh shows it.
  game_->SoundMode = kWaveSound;
  window_->Refresh();
  EXPECT_EQ(marks(), std::vector<bool>({false, false, true}));
}

TEST_F(Window, WindowIsFixedAtItsClientSize) {
  EXPECT_EQ(canvas_->size(), QSize(layout::kWidth, layout::kHeight));
  EXPECT_EQ(window_->windowTitle(), "Hltavec");
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  // The menu bar above the picture, the state line below it.
  EXPECT_EQ(window_->height(),
            window_->menuBar()->height() + layout::kHeight + window_->statusBar()->height());
  EXPECT_FALSE(window_->windowIcon().isNull());
  EXPECT_EQ(canvas_->cursor().shape(), Qt::BitmapCursor);
}

// The clock waits for its next event as the game's clock is set: the
// get-ready wait, the pause, the play ticks.
TEST_F(Window, ClockFollowsTheGamesClock) {
  TWindowClock& clock = events_.Clock();
  auto countdown = [&] { return *clock.Game().NextDue() - clock.Now(); };
  EXPECT_TRUE(clock.Armed());
  QTest::keyClick(canvas_, Qt::Key_F3);
  EXPECT_FALSE(clock.Armed());
  QTest::keyClick(canvas_, Qt::Key_F3);
  EXPECT_TRUE(clock.Armed());
  EXPECT_EQ(countdown(), kReadyInterval);
  QTest::keyClick(canvas_, Qt::Key_Right);
  EXPECT_TRUE(clock.Armed());
  EXPECT_EQ(countdown(), kPlayInterval);
  game_->World.Timer.SetHandler(TTimerHandler::None);
  EXPECT_FALSE(clock.Armed());
}

// Ticks that fall due while a tick's handler still runs (a sound, a window)
// come once, as soon as it returns, and the grid goes on as before.
TEST_F(Window, TicksHeldByARunningHandlerComeOnceAfterIt) {
  QTest::keyClick(canvas_, Qt::Key_Right);
  TWindowClock& clock = events_.Clock();
  clock.Stop();  // the test keeps the time
  int sounds = 0;
  std::uint64_t eventsInHandler = 0;
  events_.OnSound = [&] {
    if (++sounds == 1) {
      eventsInHandler = clock.Game().Events();
      events_.Fire();
      events_.Fire();
    }
  };
  std::int64_t firedAt = 0;
  for (int tick = 0; tick < 100 && sounds == 0; ++tick) {
    firedAt = *clock.Game().NextDue();
    events_.Fire();
  }
  ASSERT_EQ(sounds, 1);
  // The two wakes during the handler held one event, which came after it.
  EXPECT_EQ(clock.Game().Events(), eventsInHandler + 1);
  EXPECT_EQ(clock.Now(), firedAt + kPlayInterval);
  EXPECT_EQ(*clock.Game().NextDue(), firedAt + 2 * kPlayInterval);
}

// The window draws only what changed, and what it draws is the whole game, at
// every zoom each pixel of the runner's picture as a square block.
TEST_F(Window, CanvasShowsWhatThePainterComposes) {
  for (int zoom : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(zoom) + "×");
    Open({Store(), zoom});
    Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    EXPECT_EQ(canvas_->size(), QSize(layout::kWidth, layout::kHeight) * zoom);
    EXPECT_EQ(OnScreen(), Composed(zoom));
    QTest::keyClick(canvas_, Qt::Key_Right);
    events_.Clock().Stop();
    for (int tick = 0; tick < 40; ++tick) {
      events_.Fire();
      if (tick == 20) QTest::keyClick(canvas_, Qt::Key_Down);
      QApplication::sendPostedEvents();
    }
    EXPECT_GT(game_->Hero.Score, 0);
    EXPECT_EQ(OnScreen(), Composed(zoom));
    QTest::keyClick(canvas_, Qt::Key_F2);  // the board filled again, the score back at 0
    EXPECT_EQ(OnScreen(), Composed(zoom));
  }
}

// Velikost: the radio items, Ctrl++ and Ctrl+−; the window follows, and a
// factor whose window would not fit on the screen (2560 × 1600) cannot be chosen.
TEST_F(Window, ZoomItemsAndKeysResizeTheWindow) {
  Show();
  QMenu* sizes = window_->Action("ZoomMenu")->menu();
  ASSERT_NE(sizes, nullptr);
  QStringList items;
  for (QAction* action : sizes->actions())
    items << (action->isSeparator() ? "-" : action->text() + "|" + action->shortcut().toString());
  EXPECT_EQ(items, QStringList({"&1×|", "&2×|", "&3×|", "&4×|", "-", "Z&většit|Ctrl++",
                                "Z&menšit|Ctrl+-"}));
  auto state = [&] {
    std::string marks;
    for (int zoom = 1; zoom <= kMaxZoom; ++zoom) {
      QAction* item = window_->Action("Zoom" + std::to_string(zoom));
      marks += item->isChecked() ? 'x' : item->isEnabled() ? '.' : '-';
    }
    // Then whether Zvětšit (i) and Zmenšit (o) can act.
    return marks + std::to_string(window_->Zoom()) +
           (window_->Action("ZoomIn")->isEnabled() ? "i" : "") +
           (window_->Action("ZoomOut")->isEnabled() ? "o" : "");
  };
  // The line under the picture grows with it.
  auto sized = [&](int zoom) {
    const int bars = window_->menuBar()->height() + window_->StateLineHeight(zoom);
    return canvas_->size() == QSize(layout::kWidth, layout::kHeight) * zoom &&
           window_->statusBar()->height() == window_->StateLineHeight(zoom) &&
           window_->size() == QSize(layout::kWidth, layout::kHeight) * zoom + QSize(0, bars) &&
           window_->minimumSize() == window_->maximumSize();
  };
  EXPECT_EQ(state(), "x..-1i");
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* state;
  };
  const Step steps[] = {
      {"Ctrl++", [&] { QTest::keyClick(canvas_, Qt::Key_Plus, Qt::ControlModifier); }, ".x.-2io"},
      {"Ctrl+=", [&] { QTest::keyClick(canvas_, Qt::Key_Equal, Qt::ControlModifier); }, "..x-3o"},
      {"Ctrl++ at the largest that fits",
       [&] { QTest::keyClick(canvas_, Qt::Key_Plus, Qt::ControlModifier); }, "..x-3o"},
      {"Ctrl+Shift++ (as + above = gives it) at the largest that fits",
       [&] { QTest::keyClick(canvas_, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier); },
       "..x-3o"},
      {"4× from the menu", [&] { window_->Action("Zoom4")->trigger(); }, "..x-3o"},
      {"1× from the menu", [&] { window_->Action("Zoom1")->trigger(); }, "x..-1i"},
      {"Ctrl+− at 1×", [&] { QTest::keyClick(canvas_, Qt::Key_Minus, Qt::ControlModifier); },
       "x..-1i"},
      {"3× from the menu", [&] { window_->Action("Zoom3")->trigger(); }, "..x-3o"},
      {"Ctrl+−", [&] { QTest::keyClick(canvas_, Qt::Key_Minus, Qt::ControlModifier); }, ".x.-2io"},
  };
  const TKey heroKey = game_->Hero.LastKey;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(state(), step.state);
    EXPECT_TRUE(sized(window_->Zoom()));
    EXPECT_TRUE(window_->screen()->availableGeometry().contains(window_->frameGeometry()));
  }
  // The keys are the window's even where they change nothing: only Ctrl itself
  // reached the hero, as it always has.
  EXPECT_NE(heroKey, vk::Control);
  EXPECT_EQ(game_->Hero.LastKey, vk::Control);
}

// F11 shows the picture at the largest factor that fits (3× on 2560 × 1600), in
// the middle of the black above the state line; Esc and F11 go back, and Esc
// does nothing else.
TEST_F(Window, FullScreenCentresTheLargestPictureOnBlack) {
  Show();
  for (Qt::Key leaveBy : {Qt::Key_Escape, Qt::Key_F11}) {
    SCOPED_TRACE(leaveBy == Qt::Key_Escape ? "Esc" : "F11");
    QTest::keyClick(canvas_, Qt::Key_F11);
    EXPECT_TRUE(window_->isFullScreen());
    EXPECT_TRUE(window_->Action("FullScreen")->isChecked());
    EXPECT_FALSE(window_->menuBar()->isVisible());
    // The screen's size comes from the window system, after the call.
    QStatusBar* line = window_->statusBar();
    EXPECT_TRUE(QTest::qWaitFor([&] {
      return canvas_->size() == QSize(2560, 1600 - line->height()) && line->isVisible();
    }));
    EXPECT_EQ(line->geometry().top(), canvas_->height());
    EXPECT_EQ(line->palette().color(line->backgroundRole()), QColor(Qt::black));
    const int top = (canvas_->height() - 1320) / 2;
    EXPECT_EQ(canvas_->PictureRect(), QRect(380, top, 1800, 1320));
    QImage expected(canvas_->size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    QPainter(&expected).drawImage(380, top, Composed(3));
    EXPECT_EQ(OnScreen(), expected);
    // A click maps through the same blocks: a cell pauses, the black does not.
    QTest::mouseClick(canvas_, Qt::LeftButton, {}, QPoint(379, 500));
    EXPECT_FALSE(game_->Paused);
    QTest::mouseClick(canvas_, Qt::LeftButton, {},
                      QPoint(380, top) + QPoint(CellLeft(10) + 12, CellTop(8) + 12) * 3);
    EXPECT_TRUE(game_->Paused);
    game_->TogglePause();
    // The game's keys still work with the menu bar hidden.
    QTest::keyClick(canvas_, Qt::Key_F3);
    EXPECT_TRUE(game_->Paused);
    QTest::keyClick(canvas_, Qt::Key_F3);
    QTest::keyClick(canvas_, leaveBy);
    EXPECT_FALSE(window_->isFullScreen());
    EXPECT_TRUE(window_->menuBar()->isVisible());
    EXPECT_EQ(canvas_->size(), QSize(layout::kWidth, layout::kHeight));
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
    EXPECT_FALSE(game_->Paused);
    EXPECT_EQ(game_->World.Timer.Interval(), kReadyInterval);  // Esc never reached the hero
  }
  // Outside full screen Esc is the hero's again: it ends the wait as any key does.
  QTest::keyClick(canvas_, Qt::Key_Escape);
  EXPECT_EQ(game_->World.Timer.Interval(), kPlayInterval);
}

// Filling the screen: the picture as large as fits above the line, its shape
// kept, each shown pixel the colour of the picture's pixel under its middle (so
// every pixel a sharp block); a click finds its cell through the same blocks. Alt's menu bar comes
// over the picture and moves none of it; back in a window, the window is where it was.
TEST_F(Window, FullScreenCanFillTheScreen) {
  Show();
  window_->move(70, 50);
  const QRect before = window_->geometry();
  EXPECT_FALSE(window_->Action("FillScreen")->isChecked());  // 2× fits 2560 × 1600
  window_->Action("FillScreen")->trigger();
  QTest::keyClick(canvas_, Qt::Key_F11);
  QStatusBar* line = window_->statusBar();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return canvas_->size() == QSize(2560, 1600 - line->height()); }));
  const int height = canvas_->height();
  const int width = height * layout::kWidth / layout::kHeight;
  const QRect picture((2560 - width) / 2, 0, width, height);
  EXPECT_EQ(canvas_->PictureRect(), picture);
  EXPECT_EQ(canvas_->Zoom(), 0);
  QImage expected(canvas_->size(), QImage::Format_RGB32);
  expected.fill(Qt::black);
  const QImage composed = Composed();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      expected.setPixel(picture.left() + x, y,
                        composed.pixel((2 * x + 1) * layout::kWidth / (2 * width),
                                       (2 * y + 1) * layout::kHeight / (2 * height)));
  EXPECT_EQ(OnScreen(), expected);
  const QPoint cell = QPoint(CellLeft(10) + 12, CellTop(8) + 12);
  QTest::mouseClick(canvas_, Qt::LeftButton, {}, picture.topLeft() + cell * width / layout::kWidth);
  EXPECT_TRUE(game_->Paused);
  game_->TogglePause();

  const auto whole = [&] {
    QApplication::sendPostedEvents();
    return window_->screen()
        ->grabWindow(window_->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  const QImage hidden = whole();
  QTest::keyPress(window_->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(window_->windowHandle(), Qt::Key_Alt);
  QApplication::processEvents();
  ASSERT_TRUE(window_->menuBar()->isVisible());
  const int bar = window_->menuBar()->height();
  EXPECT_GT(bar, 0);
  EXPECT_EQ(canvas_->mapTo(window_.get(), canvas_->PictureRect().topLeft()), picture.topLeft());
  const QRect below(0, bar, 2560, height - bar);
  EXPECT_EQ(whole().copy(below), hidden.copy(below));
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->menuBar()->isVisible(); }));
  EXPECT_EQ(canvas_->PictureRect(), picture);

  QTest::keyClick(canvas_, Qt::Key_Escape);
  EXPECT_FALSE(window_->isFullScreen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window_->geometry() == before; }))
      << window_->geometry().x() << "," << window_->geometry().y();
  // The choice is kept, and a window shows whole factors as ever.
  EXPECT_EQ(canvas_->Zoom(), 1);
  Open({Store(), 1});
  EXPECT_TRUE(window_->Action("FillScreen")->isChecked());
}

// Leaving the window while playing pauses the game, as F3 would, and nothing
// resumes it but the player. Waiting, paused, or in a dialog of the game's own,
// nothing changes.
TEST_F(Window, LeavingTheWindowPausesPlay) {
  struct Case {
    const char* what;
    std::function<void()> before;
    bool pauseOnLeave;
    bool paused;  // after leaving
  };
  const Case cases[] = {
      {"playing", [&] { QTest::keyClick(canvas_, Qt::Key_Right); }, true, true},
      {"playing, the choice off", [&] { QTest::keyClick(canvas_, Qt::Key_Right); }, false, false},
      {"the get-ready wait", [] {}, true, false},
      {"paused",
       [&] { QTest::keyClick(canvas_, Qt::Key_Right), QTest::keyClick(canvas_, Qt::Key_F3); }, true,
       true},
  };
  QWidget other;
  other.resize(100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTest::keyClick(canvas_, Qt::Key_F2);
    if (game_->Paused) game_->TogglePause();
    if (window_->Action("PauseOnLeave")->isChecked() != c.pauseOnLeave)
      window_->Action("PauseOnLeave")->trigger();
    Show();
    c.before();
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(game_->Paused, c.paused);
    EXPECT_EQ(Caption("Pause1"), c.paused ? "&Pokracovat" : "&Pause");
    Show();
    EXPECT_EQ(game_->Paused, c.paused);  // coming back resumes nothing
  }
  // A message of the game's own takes the focus from the window while playing.
  ASSERT_TRUE(window_->Settings().PauseOnLeave);
  QTest::keyClick(canvas_, Qt::Key_F3);
  QTest::keyClick(canvas_, Qt::Key_Right);
  ASSERT_FALSE(game_->Paused);
  bool left = false;
  WhenModal([&](QWidget* modal) {
    // As a window manager would: the box takes the focus from the window.
    QApplication::setActiveWindow(modal);
    left = !window_->isActiveWindow();
    EXPECT_FALSE(game_->Paused);
    qobject_cast<QDialog*>(modal)->accept();
  });
  events_.ShowMessage("Zpráva");
  EXPECT_TRUE(left);
  EXPECT_FALSE(game_->Paused);
}

// An open menu holds the game under the setting that pauses on leaving: the
// picture stands still while the menu is open in play, going from one menu to
// the next keeps it held, and after the menu closes play goes on; a paused game
// stays paused.
TEST_F(Window, AnOpenMenuHoldsTheGame) {
  struct Case {
    const char* what;
    bool pauseOnLeave;
    bool paused;
  };
  for (const Case& c : {Case{"playing", true, false}, Case{"paused", true, true},
                        Case{"the choice off", false, false}}) {
    SCOPED_TRACE(c.what);
    QTest::keyClick(canvas_, Qt::Key_F2);
    if (window_->Action("PauseOnLeave")->isChecked() != c.pauseOnLeave)
      window_->Action("PauseOnLeave")->trigger();
    Show();
    QTest::keyClick(canvas_, Qt::Key_Right);
    events_.Clock().Stop();
    for (int tick = 0; tick < 3; ++tick) events_.Fire();
    if (c.paused) QTest::keyClick(canvas_, Qt::Key_F3);
    QMenuBar* bar = window_->menuBar();
    const QList<QAction*> titles = bar->actions();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(titles[0]).center());
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(game_->HeldByMenu, c.pauseOnLeave);
    const QImage before = OnScreen();
    const int left = game_->Hero.Left;
    for (int tick = 0; tick < 20; ++tick) {
      events_.Fire();
      if (tick == 10) {
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::activePopupWidget() == titles[1]->menu(); }));
        EXPECT_EQ(game_->HeldByMenu, c.pauseOnLeave) << "the next menu holds it too";
      }
    }
    EXPECT_EQ(game_->Hero.Left == left, c.pauseOnLeave || c.paused);
    if (c.pauseOnLeave) {
      EXPECT_EQ(OnScreen(), before);
    }
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !game_->HeldByMenu; }));
    EXPECT_EQ(game_->Paused, c.paused);
    EXPECT_EQ(Caption("Pause1"), c.paused ? "&Pokracovat" : "&Pause");
    if (!c.pauseOnLeave) continue;  // it ran on behind the menu
    const int held = game_->Hero.Left;
    for (int tick = 0; tick < 3; ++tick) events_.Fire();
    EXPECT_EQ(game_->Hero.Left != held, !c.paused) << "play goes on after the menu";
    if (!c.paused) {
      EXPECT_NE(OnScreen(), before);
    }
  }
}

// An item chosen by key that opens one of the game's windows: the game hears
// of the menu's close before that window or after it, never from inside it (a
// replay could not answer the window then).
TEST_F(Window, AMenuClosedUnderAGameWindowIsToldAfterIt) {
  Show();
  QTest::keyClick(canvas_, Qt::Key_Right);
  events_.menuInputs.clear();
  QTest::keyClick(canvas_, Qt::Key_I, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  EXPECT_TRUE(game_->HeldByMenu);
  bool held = false;
  WhenModal([&](QWidget* modal) {
    held = game_->HeldByMenu;
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_T);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !game_->HeldByMenu; }));
  EXPECT_FALSE(held) << "the table's item closed the menu first";
  const std::vector<std::pair<TInput::TKind, bool>> told = {{TInput::MenuOpened, false},
                                                            {TInput::MenuClosed, false}};
  EXPECT_EQ(events_.menuInputs, told);
}

// The line under the picture, as the window shows it after what the player did.
TEST_F(Window, StateLineSaysWhatTheGameIsDoingInBothLanguages) {
  QWidget other;
  other.resize(100, 100);
  const QPoint cell(CellLeft(10) + 12, CellTop(8) + 12);
  struct Case {
    const char* what;
    std::function<void()> play;
    const char* czech;
    const char* english;
  };
  const Case cases[] = {
      {"the wait", [] {}, "Kolo 1 · Připravte se: hru spustí šipka, jinak začne sama",
       "Level 1 · Get ready: an arrow key starts the game, or it starts itself"},
      {"playing", [&] { QTest::keyClick(canvas_, Qt::Key_Right); },
       "Kolo 1 · Hra běží: F3 nebo klik na plochu je pauza",
       "Level 1 · Playing: F3 or a click on the board pauses"},
      {"paused by a key",
       [&] {
         QTest::keyClick(canvas_, Qt::Key_Right);
         QTest::keyClick(canvas_, Qt::Key_F3);
       },
       "Kolo 1 · Pauza: F3 nebo klik na plochu pokračuje",
       "Level 1 · Paused: F3 or a click on the board goes on"},
      {"paused by a click",
       [&] {
         QTest::keyClick(canvas_, Qt::Key_Right);
         QTest::mouseClick(canvas_, Qt::LeftButton, {}, cell);
       },
       "Kolo 1 · Pauza: F3 nebo klik na plochu pokračuje",
       "Level 1 · Paused: F3 or a click on the board goes on"},
      {"paused by leaving the window",
       [&] {
         QTest::keyClick(canvas_, Qt::Key_Right);
         other.show();
         other.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         Show();
       },
       "Kolo 1 · Pauza, okno opuštěno: F3 nebo klik pokračuje",
       "Level 1 · Paused, the window was left: F3 or a click goes on"},
      {"game over",
       [&] {
         // As the last life ends: the board stands frozen.
         game_->Hero.Lives = -1;
         window_->Refresh();
       },
       "Kolo 1 · Konec hry: F2 je nová hra", "Level 1 · Game over: F2 starts a new game"},
      {"a loaded game",
       [&] {
         window_->Action("Hra21")->trigger();
         EndConfirmation();
         window_->Action("Hra22")->trigger();
       },
       "Kolo 1 (nahraná, mimo tabulku) · Připravte se: hru spustí šipka, jinak začne sama",
       "Level 1 (loaded, not ranked) · Get ready: an arrow key starts the game, or it starts "
       "itself"},
      {"saved", [&] { window_->Action("Hra21")->trigger(); }, "Uloženo do Hra 2",
       "Saved to Game 2"},
  };
  for (const TLanguage language : {TLanguage::Czech, TLanguage::English}) {
    window_->Action("Language" + LanguageCode(language))->trigger();
    for (int zoom : {1, 2}) {
      window_->SetZoom(zoom);
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(zoom) + "x");
        QTest::keyClick(canvas_, Qt::Key_F2);
        if (game_->Paused) game_->TogglePause();
        EndConfirmation();
        Show();
        c.play();
        EXPECT_EQ(window_->StateLine(), language == TLanguage::Czech ? c.czech : c.english);
        // Under the picture, which stays the runner's.
        QStatusBar* line = window_->statusBar();
        EXPECT_TRUE(line->isVisible());
        EXPECT_GE(line->geometry().top(),
                  canvas_->mapTo(window_.get(), QPoint(0, 0)).y() + canvas_->height());
        EXPECT_EQ(OnScreen(), Composed(zoom));
      }
    }
  }
  SetWindowLanguage(TLanguage::Czech);
}

// The game-over plate on the screen changes with the language at once.
TEST_F(Window, TheGameOverPlateFollowsTheLanguage) {
  Show();
  game_->GameOverShown = true;
  window_->Refresh();
  const QRect plate(layout::kGameOver.Left, layout::kGameOver.Top, 200, 49);
  for (const auto& [language, picture] : {std::pair{TLanguage::English, &pictures_.GameOverEnglish},
                                          std::pair{TLanguage::Czech, &pictures_.GameOverCzech}}) {
    SCOPED_TRACE(LanguageCode(language));
    window_->Action("Language" + LanguageCode(language))->trigger();
    const QImage expected =
        ToQImage(*picture).copy(0, 0, 200, 49).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen().copy(plate) == expected; }));
  }
  EXPECT_NE(pictures_.GameOverEnglish, pictures_.GameOverCzech);
  SetWindowLanguage(TLanguage::Czech);
}

// The slot items are captioned afresh as their menu opens.
TEST_F(Window, SlotItemsSayWhatTheirSlotHoldsWhenTheMenuOpens) {
  game_->Hero.Score = 250;
  window_->Action("Hra21")->trigger();
  emit window_->Action("Load1")->menu()->aboutToShow();
  EXPECT_EQ(Caption("Hra22"), "Hra &2 — kolo 1, 250 bodů");
  EXPECT_EQ(Caption("Hra21"), "Hra &2") << "the Save menu has not opened since";
  emit window_->Action("Save1")->menu()->aboutToShow();
  EXPECT_EQ(Caption("Hra41"), "Hra &4 — kolo 1, 250 bodů");
}

TEST_F(Window, TheRecordHoldersPanelHasATip) {
  for (int zoom : {1, 3}) {
    window_->SetZoom(zoom);
    const TRect holder = kStripPanels[kHiScorer].Bounds;
    EXPECT_EQ(canvas_->TipAt(QPointF(holder.Left + 2, holder.Top + 2) * zoom),
              "Držitel rekordu: nejlepší hráč tabulky");
    EXPECT_EQ(canvas_->TipAt(QPointF(300, 200) * zoom), "");
  }
}

// In full screen Alt alone calls the hidden menu bar up with the first menu
// open; the bar goes with the last menu, and full screen stays. Alt with
// another key, or Alt outside full screen, changes nothing of the kind.
TEST_F(Window, AltCallsUpTheMenuInFullScreen) {
  Show();
  QWindow* keyboard = window_->windowHandle();
  const auto alt = [&] {
    QTest::keyPress(keyboard, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(keyboard, Qt::Key_Alt);
    QApplication::processEvents();
  };
  QTest::keyClick(keyboard, Qt::Key_F11);
  ASSERT_TRUE(window_->isFullScreen());
  QTest::keyPress(keyboard, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyClick(keyboard, Qt::Key_Left, Qt::AltModifier);
  QTest::keyRelease(keyboard, Qt::Key_Alt);
  EXPECT_FALSE(window_->menuBar()->isVisible());

  alt();
  EXPECT_TRUE(window_->menuBar()->isVisible());
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu, window_->menuBar()->actions().first()->menu());
  QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->menuBar()->isVisible(); }));
  EXPECT_TRUE(window_->isFullScreen());
  EXPECT_EQ(window_->focusWidget(), canvas_);

  // An item chosen from the called-up bar runs, and the bar goes too.
  alt();
  menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  const bool paused = game_->Paused;
  auto* items = qobject_cast<QMenu*>(menu);
  ASSERT_NE(items, nullptr);
  QTest::mouseClick(items, Qt::LeftButton, {},
                    items->actionGeometry(window_->Action("Pause1")).center());
  EXPECT_NE(game_->Paused, paused);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->menuBar()->isVisible(); }));

  QTest::keyClick(keyboard, Qt::Key_Escape);
  ASSERT_FALSE(window_->isFullScreen());
  alt();
  EXPECT_TRUE(window_->menuBar()->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A size asked for on the command line that the screen cannot hold gives the
// largest that fits, and the player is told (4× is too tall for 2560 × 1600).
TEST_F(Window, AZoomThatDoesNotFitSaysSo) {
  for (const auto& [language, said] :
       {std::pair{TLanguage::Czech, "Velikost 4× se na obrazovku nevejde: okno má 3×.\n"},
        std::pair{TLanguage::English, "Size 4× does not fit on the screen: the window is 3×.\n"}}) {
    SetWindowLanguage(language);
    testing::internal::CaptureStderr();
    Open({Store(), 4, false});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), said);
    EXPECT_EQ(window_->Zoom(), 3);
  }
  SetWindowLanguage(TLanguage::Czech);
  testing::internal::CaptureStderr();
  Open({Store(), 3, false});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(window_->Zoom(), 3);
}

// Zoom, full screen, the sound and the pause choice are kept in the settings
// file for the next run; the command line's are for its own run only.
TEST_F(Window, SettingsSurviveARestart) {
  Show();
  window_->Action("Zoom2")->trigger();
  window_->Action("PCspeaker1")->trigger();
  window_->Action("PauseOnLeave")->trigger();
  QTest::keyClick(canvas_, Qt::Key_F11);
  ASSERT_TRUE(window_->isFullScreen());

  // A new run: a new game and window, the file read again.
  window_.reset();
  game_ = std::make_unique<TGame>(
      events_, TGamePaths{folder_.Path(), folder_.Path() / kTableFileName, kSavesFileName, {}});
  events_.Attach(*game_);
  StartGame(*game_, pictures_, sounds_);
  EXPECT_EQ(game_->SoundMode, kWaveSound);
  Open({Store(), std::nullopt, false});
  EXPECT_EQ(window_->Zoom(), 2);
  EXPECT_EQ(game_->SoundMode, kSpeakerSound);
  EXPECT_TRUE(window_->Action("PCspeaker1")->isChecked());
  EXPECT_FALSE(window_->Action("PauseOnLeave")->isChecked());
  window_->ShowAtStart();
  EXPECT_TRUE(window_->isFullScreen());
  Activate();
  QTest::keyClick(canvas_, Qt::Key_Escape);
  EXPECT_EQ(canvas_->size(), QSize(layout::kWidth, layout::kHeight) * 2);

  // Given on the command line, 3× and full screen are this run's only.
  Open({Store(), 3, true});
  window_->ShowAtStart();
  EXPECT_TRUE(window_->isFullScreen());
  EXPECT_EQ(window_->Zoom(), 3);
  Open({Store(), std::nullopt, false});
  EXPECT_EQ(window_->Zoom(), 2);
  window_->ShowAtStart();
  EXPECT_FALSE(window_->isFullScreen());
}

// Nothing stored: the largest factor whose window takes at most 80 % of the
// screen's height (2× on 2560 × 1600); the runner's wave sounds.
TEST_F(Window, AFirstRunFitsTheScreen) {
  Open({Store(), std::nullopt, false});
  EXPECT_EQ(window_->Zoom(), 2);
  EXPECT_EQ(canvas_->size(), QSize(layout::kWidth, layout::kHeight) * 2);
  EXPECT_EQ(game_->SoundMode, kWaveSound);
  EXPECT_TRUE(window_->Action("PauseOnLeave")->isChecked());
  EXPECT_FALSE(QFile::exists(QString::fromStdString((folder_.Path() / "hltavec.conf").string())));
}

// A window opens on the game as it stands: the game-over plate is on the
// screen when the name entry asks for the name.
TEST_F(Window, WindowsOpenOnTheGameAsItStands) {
  Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  game_->GameOverShown = true;
  const QRect plate = ToQRect(layout::kGameOver);
  ASSERT_NE(OnScreen().copy(plate), Composed().copy(plate));  // not drawn yet
  QImage seen;
  WhenModal([&](QWidget* modal) {
    seen = OnScreen();
    QTest::keyClick(modal->findChild<QLineEdit*>(), Qt::Key_Return);
  });
  events_.AskName("Petr");
  EXPECT_EQ(seen.copy(plate), Composed().copy(plate));
}

// The game's own windows open on the middle of the game window, wherever it
// stands and however large: at each zoom and in full screen.
TEST_F(Window, DialogsOpenOnTheMiddleOfTheGameWindow) {
  Show();
  const std::pair<const char*, std::function<void()>> dialogs[] = {
      {"the name entry", [&] { events_.AskName("Petr"); }},
      {"the table", [&] { window_->Action("abulka1")->trigger(); }},
      {"the About box", [&] { window_->Action("About1")->trigger(); }},
  };
  for (const char* size : {"Zoom1", "Zoom2", "Zoom3", "FullScreen"}) {
    window_->Action(size)->trigger();
    if (!window_->isFullScreen()) window_->move(40, 30);
    const QPoint middle = window_->geometry().center();
    for (const auto& [what, open] : dialogs) {
      SCOPED_TRACE(std::string(what) + ", " + size);
      QPoint opened;
      WhenModal([&](QWidget* modal) {
        opened = modal->geometry().center();
        qobject_cast<QDialog*>(modal)->accept();
      });
      open();
      // Within a pixel each way: halves of odd sizes round.
      EXPECT_TRUE(std::abs(opened.x() - middle.x()) <= 1 && std::abs(opened.y() - middle.y()) <= 1)
          << opened.x() << "," << opened.y() << " for " << middle.x() << "," << middle.y();
    }
  }
}

TEST_F(Window, NameEntryClosesOnlyOnEnterAndStoresOnlyWindows1250) {
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<TNameDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Nový rekord");
    EXPECT_EQ(dialog->size(), QSize(267, 35));
    QLineEdit* edit = dialog->Edit();
    EXPECT_EQ(edit->geometry(), QRect(72, 8, 177, 22));
    EXPECT_EQ(edit->text(), "Petr");
    EXPECT_EQ(edit->selectedText(), "Petr");
    // Typing replaces the offered name; what the file cannot store is refused.
    Type(edit, "Žofie");
    Type(edit, "ñЖ😀");
    Type(edit, "1234");
    EXPECT_EQ(edit->text(), "Žofie123");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_EQ(events_.AskName("Petr"), "Žofie123");
}

TEST_F(Window, TableShowsTenPlacesAndClosesOnEscape) {
  WhenModal([this](QWidget* modal) {
    auto* table = qobject_cast<TTableDialog*>(modal);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(game_->Paused);  // the game stands while the table is open
    EXPECT_EQ(table->windowTitle(), "Tabulka nej...");
    EXPECT_EQ(table->size(), QSize(238, 319));
    for (int row = 0; row < kTablePlaces; ++row) {
      const QString place = QString::number(row + 1) + ".";
      const QString name = "Hrac" + QString::number(row + 1);
      const QString score = QString::number(100 - row * 10);
      const QString texts[3] = {place, name, score};
      const int left[3] = {8, 40, 160};
      for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(table->Cell(row, column)->text(), texts[column]);
        EXPECT_EQ(table->Cell(row, column)->pos(), QPoint(left[column], 64 + 20 * row));
        EXPECT_EQ(table->Cell(row, column)->height(), 20);
      }
    }
    EXPECT_EQ(table->Ok()->geometry(), QRect(64, 280, 105, 33));
    EXPECT_FALSE(table->Ok()->icon().isNull());
    EXPECT_EQ(table->Marked(), -1) << "from the menu no entry was just made";
    QTest::keyClick(table, Qt::Key_Escape);
  });
  window_->Action("abulka1")->trigger();
  EXPECT_FALSE(game_->Paused);
}

// The entry just made, and only it, stands out on the table that follows the
// name entry: two rows of the same name, and the player knows which is theirs.
TEST_F(Window, TheTableMarksTheEntryJustMade) {
  game_->Table.MyName = "Hrac3";
  WhenModal(
      [](QWidget* modal) { QTest::keyClick(modal->findChild<QLineEdit*>(), Qt::Key_Return); });
  game_->ZaradNovyRekord(85);
  ASSERT_EQ(game_->Table.JustEntered, 2);
  WhenModal([this](QWidget* modal) {
    auto* table = qobject_cast<TTableDialog*>(modal);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Marked(), 2);
    EXPECT_EQ(table->Cell(2, 1)->text(), "Hrac3");
    EXPECT_EQ(table->Cell(3, 1)->text(), "Hrac3");
    const QImage shot = table->grab().toImage();
    auto background = [&](int row) {
      const QLabel* cell = table->Cell(row, 2);
      return shot.pixelColor(cell->geometry().right() - 1, cell->geometry().top() + 1);
    };
    EXPECT_NE(background(2), background(3));
    EXPECT_EQ(background(1), background(3));
    EXPECT_FALSE(table->Cell(2, 1)->toolTip().isEmpty());
    QTest::keyClick(table, Qt::Key_Escape);
  });
  events_.ShowTable();
}

TEST_F(Window, AboutBoxClosesWithItsButton) {
  for (bool byEnter : {true, false}) {
    WhenModal([byEnter](QWidget* modal) {
      auto* about = qobject_cast<TAboutDialog*>(modal);
      ASSERT_NE(about, nullptr);
      EXPECT_EQ(about->windowTitle(), "Hltavec");
      EXPECT_EQ(about->size(), QSize(300, 154));
      QStringList labels;
      for (QLabel* label : about->findChildren<QLabel*>())
        if (!label->text().isEmpty()) labels << label->text();
      EXPECT_EQ(labels,
                QStringList({texts::kAboutVersion, texts::kAboutNotice, texts::kAboutAuthors}));
      EXPECT_EQ(about->Ok()->geometry(), QRect(112, 115, 75, 25));
      if (byEnter)
        QTest::keyClick(about, Qt::Key_Return);
      else
        QTest::mouseClick(about->Ok(), Qt::LeftButton);
    });
    window_->Action("About1")->trigger();
  }
}

// Qt's own file dialogs (a map to open, a replay to watch) write sizes and
// dates as the game speaks, whatever the desktop's language, and show every
// column whole: no "386…tes".
TEST_F(Window, FileDialogsSpeakTheGamesLanguageInColumnsWideEnough) {
  events_.Folders = {false, folder_.Path(), {}};
  folder_.WriteFile("mine.map", std::string(386, '.'));
  const fs::path replays = ReplaysFolder(events_.Folders);
  fs::create_directories(replays);
  const fs::path replay = replays / "2027-01-01 Šárka.replay";
  WriteBytes(replay, std::string(1500, '#'));
  const std::pair<const char*, fs::path> dialogs[] = {{"Open1", fs::current_path() / "mine.map"},
                                                      {"Zaznam1", replay}};
  for (const auto& [item, file] : dialogs)
    for (const TLanguage language : {TLanguage::Czech, TLanguage::English}) {
      SetWindowLanguage(language);
      const QLocale spoken(language == TLanguage::Czech ? QLocale::Czech : QLocale::English);
      SCOPED_TRACE(std::string(item) + " " + LanguageCode(language));
      const QFileInfo info(QString::fromStdString(file.string()));
      WhenModal([&, file = info](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        // A dialog opens where the last one was left, by another test too.
        files->setDirectory(file.absolutePath());
        auto* view = modal->findChild<QTreeView*>();
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* model = view->model();
        int row = -1;
        EXPECT_TRUE(QTest::qWaitFor([&] {
          for (int at = 0; at < model->rowCount(view->rootIndex()); ++at)
            if (model->index(at, 0, view->rootIndex()).data() == file.fileName()) row = at;
          return row >= 0;
        }));
        if (row < 0) return qobject_cast<QDialog*>(modal)->reject();
        const auto cell = [&](int column) {
          return model->index(row, column, view->rootIndex()).data().toString();
        };
        EXPECT_EQ(cell(1), spoken.formattedDataSize(file.size()));
        EXPECT_EQ(cell(3), spoken.toString(file.lastModified(), QLocale::ShortFormat));
        EXPECT_TRUE(QTest::qWaitFor([&] {
          for (int column = 0; column < 4; ++column)
            if (view->header()->sectionSize(column) <
                static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column))
              return false;
          return true;
        })) << cell(1).toStdString()
            << " in " << view->header()->sectionSize(1);
        qobject_cast<QDialog*>(modal)->reject();
      });
      window_->Action(item)->trigger();
    }
  SetWindowLanguage(TLanguage::Czech);
}

// A map opened through the dialog is played; a bad one is reported in Czech
// and the game goes on.
TEST_F(Window, OpenDialogOffersMapsAndABadMapIsReported) {
  folder_.WriteFile("mine.map", MapText(kBox));
  folder_.WriteFile("bad.map", "1P");
  auto choose = [](const char* file, const std::function<void()>& then) {
    return [file, then](QWidget* modal) {
      auto* files = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(files, nullptr);
      EXPECT_EQ(files->nameFilters(), QStringList({"mapy (*.map)", "všechny soubory (*)"}));
      EXPECT_EQ(files->selectedNameFilter(), "mapy (*.map)");
      EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFile);
      files->selectFile(QString::fromStdString((fs::current_path() / file).string()));
      if (then) then();
      static_cast<QDialog*>(files)->accept();
    };
  };
  WhenModal(choose("mine.map", nullptr));
  window_->Action("Open1")->trigger();
  EXPECT_EQ(game_->World.Level, -1);
  EXPECT_EQ(fs::path(game_->World.MapFile).filename(), "mine.map");

  QString reported;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenModal(choose("bad.map", [&] {
    WhenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      reported = box->text();
      icon = box->icon();
      box->accept();
    });
  }));
  window_->Action("Open1")->trigger();
  EXPECT_TRUE(reported.startsWith("Chybná mapa")) << reported.toStdString();
  EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST_F(Window, QuitFromTheMenuClosesTheWindow) {
  Show();
  window_->Action("Konec1")->trigger();
  EXPECT_TRUE(events_.QuitAsked());
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
