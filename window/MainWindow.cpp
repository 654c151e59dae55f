#include "window/MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/Menu.h"
#include "core/game/Game.h"
#include "core/game/State.h"
#include "core/text/Texts.h"
#include "frontend/FrontEnd.h"
#include "picture/Decode.h"
#include "picture/Pictures.h"
#include "session/replay/ReplayFolder.h"
#include "window/Canvas.h"
#include "window/HelpDialog.h"
#include "window/KeyMap.h"
#include "window/KeysDialog.h"
#include "window/MenuWatch.h"
#include "window/QtLanguage.h"
#include "window/QtPicture.h"
#include "window/ReplayViewer.h"
#include "window/WindowEvents.h"
#include "window/Zoom.h"
#include "world/WorldBest.h"

namespace {

// How long a confirmation stands in the state line.
constexpr int kConfirmationMs = 4000;
constexpr int kStateLineHeight = 22;

QKeySequence KeysOf(const TShortCut& shortCut) {
  return KeySequenceOf(shortCut.Key, shortCut.Shift);
}

QString Caption(const TMenuItem& item, const TGame& game) {
  return QShown(MenuCaption(item, game));
}

}  // namespace

TMainWindow::TMainWindow(TGame& game, TPictures& pictures, TWindowEvents& events,
                         const TWindowOptions& options)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game_(game),
      pictures_(pictures),
      events_(events),
      store_(options.Store) {
  if (store_) {
    settings_ = ReadSettings(*store_);
    // As the menu would choose it, so that whoever watches the input sees it.
    game_.Feed(TInput::Run(TCommand::Sound, settings_.SoundMode), events_.InputTime());
  }
  setWindowTitle(QTr(texts::kTitle));
  setWindowIcon(GameIcon(pictures));
  // The menu stands in the window, above the canvas, on every desktop.
  menuBar()->setNativeMenuBar(false);
  std::map<std::string, QMenu*> menus;
  std::map<std::string, QActionGroup*> groups;
  for (const TMenuItem& item : MainMenu()) {
    QMenu* parent = item.Parent.empty() ? nullptr : menus.at(item.Parent);
    QAction* action = nullptr;
    switch (item.Kind) {
      case TMenuItem::Submenu: {
        QMenu* menu =
            parent ? parent->addMenu(Caption(item, game)) : menuBar()->addMenu(Caption(item, game));
        menus[item.Name] = menu;
        action = menu->menuAction();
        if (!parent) ReturnKeysAfter(menu);
        // The slots say what they hold as the file has it when the menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this, &item] { Recaption(item.Name); });
        break;
      }
      case TMenuItem::Separator:
        action = parent->addSeparator();
        break;
      case TMenuItem::Command:
      case TMenuItem::SoundChoice:
        action = AddItem(parent, item.Name, Caption(item, game),
                         {KeysOf(ShortCutOf(item, settings_.Keys))});
        GameShortCut(action);
        if (item.Kind == TMenuItem::SoundChoice) {
          QActionGroup*& group = groups[item.Parent];
          if (!group) group = new QActionGroup(parent);
          action->setCheckable(true);
          group->addAction(action);
        }
        if (item.Default) {
          QFont bold = action->font();
          bold.setBold(true);
          action->setFont(bold);
        }
        connect(action, &QAction::triggered, this, [this, &item] { Run(item); });
        break;
    }
    actions_[item.Name] = action;
  }
  AddWindowItems(menus.at("Nastaven1"));
  connect(
      AddWindowItem(menus.at("Info1"), "Help", texts::kMenuHelp, {KeySequenceOf(kHelpShortCut)}),
      &QAction::triggered, this, [this] {
        THelpDialog help(*this, game_.Paths(), store_, ReplaysFolder(events_.Folders));
        OpenOwnDialog(help);
      });

  canvas_ = new TCanvas(game, pictures, this);
  canvas_->Handled = [this] { Refresh(); };
  canvas_->InputTime = [this] { return events_.InputTime(); };
  canvas_->SetKeys(settings_.Keys);
  RaceGhost();
  // In full screen the line's text starts under the picture, not in the
  // screen's corner.
  canvas_->Placed = [this] {
    if (!state_) return;
    const int left = canvas_->mapTo(this, canvas_->PictureRect().topLeft()).x();
    state_->setIndent(fullScreen_ ? std::max(0, left - state_->mapTo(this, QPoint()).x()) : 0);
  };
  // Full screen: the picture in the middle of all above the line, where the
  // menu bar Alt calls up comes over it rather than pushing it down.
  canvas_->Room = [this] {
    return QRect(canvas_->mapFrom(this, QPoint()),
                 QSize(width(), height() - statusBar()->height()));
  };
  setCentralWidget(canvas_);
  canvas_->installEventFilter(this);
  // Below the picture, never over it: the picture stays the runner's.
  state_ = new QLabel(this);
  statusBar()->addWidget(state_, 1);
  statusBar()->setSizeGripEnabled(false);
  // One height in every language, so that the picture above it stands where
  // scripts that look at the window expect it; it grows with the picture, so
  // that its words stay as readable beside it.
  confirmation_.setParent(this);
  confirmation_.setSingleShot(true);
  confirmation_.setObjectName("confirmation");
  connect(&confirmation_, &QTimer::timeout, this, [this] { UpdateStateLine(); });
  Refresh();
  const int wanted = options.Zoom.value_or(settings_.Zoom);
  zoom_ = wanted > 0 ? wanted : DefaultZoom(Around(), Available());
  // A screen smaller than the last one gets the largest factor that fits.
  while (zoom_ > 1 && !Fits(zoom_)) --zoom_;
  // The player asked for this size by name: say why it is another.
  if (options.Zoom && *options.Zoom != zoom_)
    fprintf(stderr, "%s\n",
            qPrintable(QShown(TText(texts::kZoomDoesNotFit,
                                    {std::to_string(*options.Zoom), std::to_string(zoom_)}))));
  canvas_->SetZoom(zoom_);
  ScaleStateLine();
  FitWindow();
  move(Available().center() - QPoint(width() / 2, height() / 2));
  UpdateZoomItems();
  canvas_->SetFill(Fills());
  Action("FillScreen")->setChecked(Fills());
  fullScreen_ = options.FullScreen || settings_.FullScreen;
  canvas_->setFocus();
  events_.SetMainWindow(this);
  menuWatch_ = new TMenuWatch(menuBar(), [this](bool open) { MenuOpened(open); });
}

void TMainWindow::Recaption(const std::string& menu) {
  for (const TMenuItem& item : MainMenu())
    if (item.Parent == menu && item.Kind != TMenuItem::Separator)
      Action(item.Name)->setText(Caption(item, game_));
}

void TMainWindow::ReturnKeysAfter(QMenu* menu) {
  connect(menu, &QMenu::aboutToHide, this, [this] {
    // Once the menu has gone and no other opened in its place.
    QTimer::singleShot(0, this, [this] {
      if (QApplication::activePopupWidget()) return;
      // Read before the bar is hidden, since hiding takes the focus away from it.
      const bool barHadKeys = menuBar()->hasFocus();
      if (fullScreen_) menuBar()->hide();
      if (barHadKeys || fullScreen_) canvas_->setFocus();
    });
  });
}

QAction* TMainWindow::AddWindowItem(QMenu* menu, const std::string& name, const TText& caption,
                                    const QList<QKeySequence>& keys) {
  // The text is kept untranslated, so that Retranslate can put it into another language later.
  captions_[name] = caption;
  return AddItem(menu, name, QShown(caption), keys);
}

QAction* TMainWindow::AddItem(QMenu* menu, const std::string& name, const QString& caption,
                              const QList<QKeySequence>& keys) {
  QAction* action = menu->addAction(caption);
  action->setShortcuts(keys);
  // The window holds the short cuts too, so they work with the menu bar hidden
  // in full screen.
  if (!action->shortcut().isEmpty()) addAction(action);
  actions_[name] = action;
  return action;
}

void TMainWindow::GameShortCut(QAction* action) {
  // The menu shows the game's short cut, and runs it while it is open; any
  // other time the canvas's key reaches the game's front end, which runs it.
  action->setShortcutContext(Qt::WidgetShortcut);
  removeAction(action);
}

void TMainWindow::AddWindowItems(QMenu* settings) {
  QMenu* sizes = settings->addMenu(QTr(texts::kMenuZoom));
  actions_["ZoomMenu"] = sizes->menuAction();
  captions_["ZoomMenu"] = texts::kMenuZoom;
  auto* group = new QActionGroup(sizes);
  for (int zoom = 1; zoom <= kMaxZoom; ++zoom) {
    QAction* action = AddWindowItem(sizes, "Zoom" + std::to_string(zoom),
                                    TText(texts::kMenuZoomFactor, {std::to_string(zoom)}), {});
    action->setCheckable(true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, zoom] { SetZoom(zoom); });
  }
  sizes->addSeparator();
  // Enabled only where they change the size; their keys still never reach the
  // hero (eventFilter). Ctrl+= is Ctrl++ without Shift on keyboards that have +
  // above =.
  connect(AddWindowItem(
              sizes, "ZoomIn", texts::kMenuZoomIn,
              {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
          &QAction::triggered, this, [this] { SetZoom(zoom_ + 1); });
  connect(AddWindowItem(sizes, "ZoomOut", texts::kMenuZoomOut,
                        {QKeySequence(Qt::CTRL | Qt::Key_Minus)}),
          &QAction::triggered, this, [this] { SetZoom(zoom_ - 1); });
  connect(sizes, &QMenu::aboutToShow, this, [this] { UpdateZoomItems(); });

  QAction* full =
      AddWindowItem(settings, "FullScreen", texts::kMenuFullScreen, {QKeySequence(Qt::Key_F11)});
  full->setCheckable(true);
  connect(full, &QAction::triggered, this, [this](bool on) { ChangeFullScreen(on, true); });
  QAction* fill = AddWindowItem(settings, "FillScreen", texts::kMenuFillScreen, {});
  fill->setCheckable(true);
  connect(fill, &QAction::triggered, this, [this](bool on) {
    settings_.FillScreen = on;
    Remember();
    canvas_->SetFill(on);
  });
  AddLanguageItems(settings);
  QAction* pause = AddWindowItem(settings, "PauseOnLeave", texts::kMenuPauseOnLeave, {});
  pause->setCheckable(true);
  pause->setChecked(settings_.PauseOnLeave);
  connect(pause, &QAction::triggered, this, [this](bool on) {
    settings_.PauseOnLeave = on;
    Remember();
  });
  QAction* ghost = AddWindowItem(settings, "RaceGhost", texts::kMenuRaceGhost, {});
  ghost->setCheckable(true);
  ghost->setChecked(settings_.RaceGhost);
  connect(ghost, &QAction::triggered, this, [this](bool on) {
    settings_.RaceGhost = on;
    Remember();
    RaceGhost();
  });
  connect(AddWindowItem(settings, "Keys", texts::kMenuKeys, {}), &QAction::triggered, this, [this] {
    TKeysDialog dialog(settings_.Keys, this);
    if (OpenOwnDialog(dialog) == QDialog::Accepted) SetKeys(dialog.Keys());
  });
  AddVolumeItems(settings);
  // Esc leaves full screen and does nothing else there; in the window it is
  // the hero's key as before.
  auto* leave = new QAction(this);
  leave->setShortcut(Qt::Key_Escape);
  leave->setEnabled(false);
  addAction(leave);
  actions_["LeaveFullScreen"] = leave;
  connect(leave, &QAction::triggered, this, [this] { ChangeFullScreen(false, true); });
}

void TMainWindow::RaceGhost() {
  if (!settings_.RaceGhost) {
    canvas_->RaceGhost({});
  } else {
    canvas_->RaceGhost([this, replays = ReplaysFolder(events_.Folders)] {
      if (worldBest_)
        if (auto track = worldBest_(PlayedBoard(game_))) return track;
      return OwnBestTrack(replays, game_);
    });
  }
  canvas_->Redraw();
}

void TMainWindow::RaceWorldBest(TWorldBest best) {
  worldBest_ = std::move(best);
  RetakeGhost();
}

void TMainWindow::RetakeGhost() {
  canvas_->RetakeGhost();
  canvas_->Sync(false);
}

void TMainWindow::AddVolumeItems(QMenu* settings) {
  QMenu* volumes = settings->addMenu(QTr(texts::kMenuVolume));
  actions_["VolumeMenu"] = volumes->menuAction();
  captions_["VolumeMenu"] = texts::kMenuVolume;
  auto* group = new QActionGroup(volumes);
  // Zero isn't offered; silence is Mute's part. kFullVolume must be a multiple of kVolumeStep,
  // because ShowVolume walks the same names from the other end: with 100 and 30 this loop would
  // make 100, 70, 40 and the other would look for 30, 60, 90.
  for (int volume = kFullVolume; volume >= kVolumeStep; volume -= kVolumeStep) {
    QAction* action = AddWindowItem(volumes, "Volume" + std::to_string(volume),
                                    TText(texts::kMenuVolumeStep, {std::to_string(volume)}), {});
    action->setCheckable(true);
    group->addAction(action);
    // A volume chosen is a volume to be heard.
    connect(action, &QAction::triggered, this, [this, volume] { SetVolume(volume, false); });
  }
  volumes->addSeparator();
  QAction* mute = AddWindowItem(volumes, "Mute", texts::kMenuMute, {KeySequenceOf(kMuteShortCut)});
  mute->setCheckable(true);
  // Muting passes the volume on unchanged, so unmuting brings back the old one.
  connect(mute, &QAction::triggered, this, [this](bool on) { SetVolume(settings_.Volume, on); });
  // Looks up each step and Mute by name, so it must wait until they are all made.
  ShowVolume();
}

// The settings come first, as ShowVolume reads them for both the marks and the sound.
void TMainWindow::SetVolume(int volume, bool muted) {
  settings_.Volume = volume;
  settings_.Muted = muted;
  Remember();
  ShowVolume();
  Confirm(muted ? TText(texts::kVolumeMuted) : TText(texts::kVolumeSet, {std::to_string(volume)}));
}

void TMainWindow::ShowVolume() {
  for (int volume = kVolumeStep; volume <= kFullVolume; volume += kVolumeStep)
    Action("Volume" + std::to_string(volume))->setChecked(volume == settings_.Volume);
  Action("Mute")->setChecked(settings_.Muted);
  // Mute sends 0 to the sound but leaves settings_.Volume and its mark alone.
  events_.SetVolume(settings_.Muted ? 0 : settings_.Volume);
}

void TMainWindow::AddLanguageItems(QMenu* settings) {
  QMenu* languages = settings->addMenu(QTr(texts::kMenuLanguage));
  actions_["LanguageMenu"] = languages->menuAction();
  captions_["LanguageMenu"] = texts::kMenuLanguage;
  auto* group = new QActionGroup(languages);
  const std::pair<const char*, TLanguage> choices[] = {
      {texts::kLanguageCzech, TLanguage::Czech}, {texts::kLanguageEnglish, TLanguage::English}};
  for (const auto& [name, language] : choices) {
    // The code is part of the action's name, by which Retranslate finds it again to set the mark.
    QAction* action =
        AddWindowItem(languages, "Language" + LanguageCode(language), std::string(name), {});
    action->setCheckable(true);
    action->setChecked(language == Language());
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, language] { ChangeLanguage(language); });
  }
}

// The order matters: the language is switched before the captions are made again, and the plate is
// chosen before the canvas is redrawn with it.
void TMainWindow::ChangeLanguage(TLanguage language) {
  settings_.Language = language;
  Remember();
  SetWindowLanguage(language);
  Retranslate();
  pictures_.ChoosePlate(language == TLanguage::English);
  canvas_->Redraw();
}

void TMainWindow::Retranslate() {
  setWindowTitle(QTr(texts::kTitle));
  // The game's items take their captions from the game's state through MenuCaption, the window's
  // own from captions_, hence two loops.
  for (const TMenuItem& item : MainMenu())
    if (item.Kind != TMenuItem::Separator) Action(item.Name)->setText(Caption(item, game_));
  for (const auto& [name, caption] : captions_) Action(name)->setText(QShown(caption));
  for (const TLanguage language : {TLanguage::Czech, TLanguage::English})
    Action("Language" + LanguageCode(language))->setChecked(language == Language());
  UpdateStateLine();
  // The menu bar's height may change with the texts.
  if (!fullScreen_) FitWindow();
  canvas_->Sync(false);
}

// Passes remember as false, so full screen asked for on the command line isn't stored as the
// player's choice.
void TMainWindow::ShowAtStart() {
  if (fullScreen_)
    ChangeFullScreen(true, false);
  else
    show();
}

void TMainWindow::RememberEditorZoom(int zoom) {
  settings_.EditorZoom = zoom;
  Remember();
}

void TMainWindow::SetZoom(int zoom) {
  if (zoom < 1 || zoom > kMaxZoom || (zoom > 1 && !Fits(zoom))) return;
  zoom_ = zoom;
  settings_.Zoom = zoom;
  Remember();
  if (!fullScreen_) {
    canvas_->SetZoom(zoom);
    ScaleStateLine();
    FitWindow();
  }
  UpdateZoomItems();
}

void TMainWindow::SetKeys(const TKeyBindings& keys) {
  settings_.Keys = keys;
  Remember();
  canvas_->SetKeys(keys);
  UpdateStateLine();
  for (const char* name : {"Nov1", "Pause1"}) {
    QAction* action = Action(name);
    action->setShortcut(KeysOf(ShortCutOf(*FindMenuItem(name), keys)));
    GameShortCut(action);
  }
}

int TMainWindow::OpenOwnDialog(QDialog& dialog) {
  const int answer = dialog.exec();
  activateWindow();
  return answer;
}

void TMainWindow::ChangeFullScreen(bool on, bool remember) {
  if (remember && settings_.FullScreen != on) {
    settings_.FullScreen = on;
    Remember();
  }
  fullScreen_ = on;
  Action("FullScreen")->setChecked(on);
  Action("LeaveFullScreen")->setEnabled(on);
  // In full screen the line stands under the picture on the black.
  statusBar()->setStyleSheet(
      on ? "QStatusBar, QStatusBar QLabel { background: black; color: #c0c0c0; }" : QString());
  if (on) {
    menuBar()->hide();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    canvas_->SetZoom(0);
    ScaleStateLine();
    // The client area, not the frame: a window manager gives a window back
    // its frame after full screen only later, and the frame's place would put
    // the window higher by the title bar.
    if (isVisible() && !isFullScreen()) normalAt_ = geometry().topLeft();
    // Where no window manager takes up the request, the window covers the
    // screen itself. (Set after it, the size would end the full screen.)
    setGeometry(screen() ? screen()->geometry() : Available());
    showFullScreen();
  } else {
    menuBar()->show();
    canvas_->SetZoom(zoom_);
    ScaleStateLine();
    showNormal();
    FitWindow();
    if (normalAt_)
      setGeometry(QRect(*normalAt_, size()));
    else
      move(Available().center() - QPoint(width() / 2, height() / 2));
  }
  canvas_->setFocus();
}

void TMainWindow::ShowMenuInFullScreen() {
  menuBar()->show();
  const QList<QAction*> menus = menuBar()->actions();
  // Activating the first menu puts the keyboard into the bar. When the last menu closes,
  // ReturnKeysAfter hides the bar and gives the keys back.
  if (!menus.isEmpty()) menuBar()->setActiveAction(menus.first());
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A replay takes the keys and the clicks of the canvas.
  if (viewer_ && watched == canvas_) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (viewer_->Key(*key)) return true;
      // Quitting ends the replay first; the game's other short cuts wait.
      if (const TMenuItem* item = FindShortCut(VirtualKey(*key), ShiftState(key->modifiers()));
          item && item->Does == TCommand::Quit)
        Run(*item);
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
      return true;
  }
  if (watched == canvas_ &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A zoom key that can change nothing now is still the window's. (Ctrl++ is
    // Ctrl+Shift+= on many keyboards, and the keypad's + has a modifier of its own.)
    if (event->type() == QEvent::KeyPress) {
      const QKeySequence pressed(key->keyCombination());
      const QKeySequence plain(QKeyCombination(
          key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier), Qt::Key(key->key())));
      for (const char* name : {"ZoomIn", "ZoomOut"})
        if (!Action(name)->isEnabled() && (Action(name)->shortcuts().contains(pressed) ||
                                           Action(name)->shortcuts().contains(plain)))
          return true;
    }
    const bool alt = key->key() == Qt::Key_Alt;
    if (event->type() == QEvent::KeyPress)
      altAlone_ = alt;
    else if (alt && altAlone_ && !key->isAutoRepeat()) {
      altAlone_ = false;
      if (fullScreen_ && !menuBar()->isVisible()) ShowMenuInFullScreen();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Writes all of settings_, not just what changed; without a store the choices last for this run.
void TMainWindow::Remember() {
  if (store_) WriteSettings(*store_, settings_);
}

void TMainWindow::FitWindow() {
  adjustSize();
  // A fixed size keeps the player from dragging the borders, so the size has to be set anew after
  // each change of zoom or texts.
  setFixedSize(sizeHint());
  // Before it is shown the window has no frame to measure; the constructor places it instead.
  if (!isVisible()) return;
  const QRect available = Available();
  const QRect frame = frameGeometry();
  QPoint at = frame.topLeft();
  // QRect's right() is the last column inside, hence the + 1. On a screen from 0 to 1919 a frame
  // 700 wide may stand at 1220 at most, so one at 1500 moves to 1220. If the frame is wider than
  // the screen, the outer max keeps its left edge visible.
  at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - frame.width())));
  at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - frame.height())));
  if (at != frame.topLeft()) move(at);
}

QSize TMainWindow::Around() const {
  return QSize(0, menuBar()->sizeHint().height() + StateLineHeight(1)) + frame_;
}

QRect TMainWindow::Available() const {
  // With no screen at all the picture's own layout size stands in, so callers get a usable
  // rectangle.
  QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  return shown ? shown->availableGeometry() : QRect(0, 0, layout::kWidth, layout::kHeight);
}

// The line under the picture grows with it.
bool TMainWindow::Fits(int zoom) const {
  return ZoomFits(zoom, Around() + QSize(0, StateLineHeight(zoom) - StateLineHeight(1)),
                  Available());
}

void TMainWindow::UpdateZoomItems() {
  if (isVisible() && !fullScreen_) frame_ = frameGeometry().size() - geometry().size();
  for (int zoom = 1; zoom <= kMaxZoom; ++zoom) {
    QAction* action = Action("Zoom" + std::to_string(zoom));
    action->setEnabled(zoom == 1 || Fits(zoom));
    action->setChecked(zoom == zoom_);
  }
  Action("ZoomIn")->setEnabled(zoom_ < kMaxZoom && Fits(zoom_ + 1));
  Action("ZoomOut")->setEnabled(zoom_ > 1);
}

bool TMainWindow::Fills() const {
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  return settings_.FillScreen.value_or(shown && FillsByDefault(shown->size()));
}

TMainWindow::~TMainWindow() {
  // The menus hide as the window goes: nobody is to be told any more.
  delete menuWatch_;
  if (events_.MainWindow() == this) events_.SetMainWindow(nullptr);
}

QAction* TMainWindow::Action(const std::string& name) const {
  auto found = actions_.find(name);
  // An unknown name gives null. Many callers use the result unchecked, so a name they pass must
  // have been put into actions_ first.
  return found == actions_.end() ? nullptr : found->second;
}

void TMainWindow::Run(const TMenuItem& item) {
  // While a replay plays, the game behind it waits for the player's return.
  if (viewer_ && item.Does != TCommand::Quit) return;
  // Quit ends the replay first; the game quits once it has gone.
  if (item.Does == TCommand::Quit && !LeaveReplay()) {
    // LeaveReplay has sent Esc to the replay's window; the same item is tried every 10 ms until
    // the viewer is no longer busy, and then the game gets its Quit.
    QTimer::singleShot(10, this, [this, &item] { Run(item); });
    return;
  }
  RunMenuItem(game_, item, events_.InputTime());
  Refresh();
}

void TMainWindow::Refresh() {
  if (menuWatch_ && menuWatch_->Open() != menuHolds_) MenuOpened(menuWatch_->Open());
  if (QAction* pause = Action("Pause1")) pause->setText(Caption(*FindMenuItem("Pause1"), game_));
  const std::string& checked = CheckedSoundItem(game_).Name;
  for (const TMenuItem& item : MainMenu())
    if (item.Kind == TMenuItem::SoundChoice) Action(item.Name)->setChecked(item.Name == checked);
  // A map opened, or the levels again after one: another board's best is raced.
  const TUnranked unranked = StateOf(game_).Unranked;
  std::pair<TUnranked, std::string> playedOn{
      unranked, unranked == TUnranked::OpenedMap ? game_.World.MapFile : std::string()};
  if (playedOn != playedOn_) {
    playedOn_ = std::move(playedOn);
    canvas_->RetakeGhost();
  }
  canvas_->Sync(false);
  UpdateStateLine();
  // The sound the menu shows checked is the one remembered, however it was set.
  if (store_ && game_.SoundMode != settings_.SoundMode) {
    settings_.SoundMode = game_.SoundMode;
    Remember();
  }
  events_.Follow();
}

void TMainWindow::PaintNow() { canvas_->Sync(true); }

void TMainWindow::Watch(const std::filesystem::path& file, int game) {
  if (viewer_) return;
  if (const auto refused = frontend::OpenReplay(file.filename().string(), [&] {
        viewer_ = std::make_unique<TReplayViewer>(file, events_.Folders, events_);
      })) {
    StopWatching(*refused);
    return;
  }
  frontend::PauseForReplay(game_, events_.InputTime());
  viewer_->Changed = [this] {
    canvas_->Sync(false);
    UpdateStateLine();
  };
  viewer_->Told = [this](const TText& text) { Confirm(text); };
  viewer_->Parent = this;
  // Not from inside the viewer's own call.
  viewer_->Left = [this](const TText& problem) {
    QTimer::singleShot(0, this, [this, problem] { StopWatching(problem); });
  };
  // At once, before anything is shown: a table's entry is watched from its game on.
  if (game > 0) viewer_->StartAt(game);
  canvas_->ShowGame(&viewer_->Game());
  canvas_->setFocus();
  Refresh();
}

bool TMainWindow::LeaveReplay() {
  if (!viewer_) return true;
  // Inside one of the replay's windows the viewer's own call is still running:
  // it leaves as Esc leaves, and goes once that call has returned.
  if (viewer_->Busy()) {
    viewer_->Key(vk::Escape, 0);
    return false;
  }
  StopWatching({});
  return true;
}

void TMainWindow::StopWatching(const TText& problem) {
  // Goes first, because Refresh and UpdateStateLine choose between replay and game by viewer_.
  viewer_.reset();
  canvas_->ShowGame(nullptr);
  Refresh();
  // An empty problem is an ordinary end. The box blocks until answered, so it comes last, with the
  // game already back on the canvas.
  if (!problem.Empty()) QMessageBox::warning(this, QTr(texts::kTitle), QShown(problem));
}

void TMainWindow::UpdateStateLine() { state_->setText(QShown(StateText())); }

TText TMainWindow::StateText() const {
  if (confirmation_.isActive()) return confirmed_;
  if (viewer_) return viewer_->State();
  if (nameEntry_) return texts::kStateNameEntry;
  return ::StateLine(StateOf(game_), StateKeys(settings_.Keys));
}

TStateKeys StateKeys(const TKeyBindings& keys) {
  auto label = [&](TControl control) { return KeyLabel(keys[control]).toStdString(); };
  TStateKeys names{label(TControl::Pause), label(TControl::NewGame), {}};
  const TKeyBindings arrows = TKeyBindings::Arrows();
  bool ownSteering = false;
  for (const TControl control : {TControl::Up, TControl::Left, TControl::Down, TControl::Right})
    ownSteering = ownSteering || keys[control] != arrows[control];
  if (!ownSteering) return names;
  // "Num 8/4/2/6": a prefix the four share up to a blank is said once.
  const std::string first = label(TControl::Up);
  std::size_t shared = first.rfind(' ') == std::string::npos ? 0 : first.rfind(' ') + 1;
  for (const TControl control : {TControl::Left, TControl::Down, TControl::Right})
    if (label(control).compare(0, shared, first, 0, shared) != 0) shared = 0;
  names.Steer = first;
  for (const TControl control : {TControl::Left, TControl::Down, TControl::Right})
    names.Steer += "/" + label(control).substr(shared);
  return names;
}

QString TMainWindow::StateLine() const { return state_->text(); }

void TMainWindow::Confirm(const TText& text) {
  confirmed_ = text;
  confirmation_.start(kConfirmationMs);
  UpdateStateLine();
}

void TMainWindow::SetNameEntry(bool open) {
  nameEntry_ = open;
  UpdateStateLine();
}

void TMainWindow::ScaleStateLine() {
  // In full screen the factor the screen would take: the canvas's own follows
  // the line's height, which would follow it back.
  const int factor =
      fullScreen_ ? LargestZoomIn(screen() ? screen()->geometry().size() : Available().size())
                  : zoom_;
  QFont font = QApplication::font(state_);
  if (font.pixelSize() > 0)
    font.setPixelSize(font.pixelSize() * factor);
  else
    font.setPointSizeF(font.pointSizeF() * factor);
  state_->setFont(font);
  statusBar()->setFixedHeight(StateLineHeight(factor));
}

int TMainWindow::StateLineHeight(int factor) const {
  return std::max(kStateLineHeight, QFontMetrics(QApplication::font(state_)).height() + 4) * factor;
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  if (!LeaveReplay()) {
    event->ignore();
    // The close is put off, not refused: it is tried again every 10 ms until the replay has gone.
    QTimer::singleShot(10, this, [this] { close(); });
    return;
  }
  // Asked only once the replay has gone; if the editor stays open, the window stays too.
  if (!events_.CloseEditor()) {
    event->ignore();
    return;
  }
  event->accept();
  QCoreApplication::quit();
}

void TMainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The event comes on gaining the focus as well as on losing it; only the loss counts.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) PauseOnLeave();
  if (event->type() == QEvent::LanguageChange) Retranslate();
}

void TMainWindow::PauseOnLeave() {
  if (!settings_.PauseOnLeave || events_.DialogOpen()) return;
  frontend::Left(game_, events_.InputTime());
  Refresh();
}

// A replay's game is not held: its own clock stops only with Space. A menu
// item chosen by key may open one of the game's windows before the menu bar
// lets the keys go: the game hears of the close once that window has closed
// (Refresh), never from inside it.
void TMainWindow::MenuOpened(bool open) {
  if (open == menuHolds_ || events_.DialogOpen() || (open && (!settings_.PauseOnLeave || viewer_)))
    return;
  menuHolds_ = open;
  game_.Feed(open ? TInput::MenuOpen() : TInput::MenuClose(), events_.InputTime());
  Refresh();
}
