#include "window/MainWindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "app/Menu.h"
#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "view/Pictures.h"
#include "window/Canvas.h"
#include "window/WindowEvents.h"

namespace {

QKeySequence KeysOf(const TShortCut& shortCut) {
  int key = shortCut.Key;
  if (key >= 'A' && key <= 'Z')
    key = Qt::Key_A + (key - 'A');
  else if (key >= vk::F1 && key < vk::F1 + 24)
    key = Qt::Key_F1 + (key - vk::F1);
  else
    return {};
  int modifiers = 0;
  if (shortCut.Shift & ssCtrl) modifiers |= Qt::ControlModifier;
  if (shortCut.Shift & ssShift) modifiers |= Qt::ShiftModifier;
  if (shortCut.Shift & ssAlt) modifiers |= Qt::AltModifier;
  return QKeySequence(key | modifiers);
}

QString Caption(const TMenuItem& item, const TGame& game) {
  return QString::fromStdString(MenuCaption(item, game));
}

}  // namespace

TMainWindow::TMainWindow(TGame& game, const TPictures& pictures, TWindowEvents& events)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game_(game),
      events_(events) {
  setWindowTitle(texts::kTitle);
  if (!pictures.Icon16.isNull())
    setWindowIcon(QPixmap::fromImage(DrawnPicture(pictures.Icon16, true)));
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
        // The submenu's short cut opens nothing but takes its key from the hero.
        if (!KeysOf(item.ShortCut).isEmpty()) {
          auto* swallow = new QAction(this);
          swallow->setShortcut(KeysOf(item.ShortCut));
          addAction(swallow);
          connect(swallow, &QAction::triggered, this, [this, &item] { Run(item); });
        }
        break;
      }
      case TMenuItem::Separator:
        action = parent->addSeparator();
        break;
      case TMenuItem::Command:
      case TMenuItem::SoundChoice:
        action = parent->addAction(Caption(item, game));
        action->setShortcut(KeysOf(item.ShortCut));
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

  canvas_ = new TCanvas(game, pictures, this);
  canvas_->Handled = [this] { Refresh(); };
  setCentralWidget(canvas_);
  Refresh();
  // Not resizable: the size follows the canvas and the menu bar.
  adjustSize();
  setFixedSize(sizeHint());
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  canvas_->setFocus();
  events_.SetMainWindow(this);
}

TMainWindow::~TMainWindow() {
  if (events_.MainWindow() == this) events_.SetMainWindow(nullptr);
}

QAction* TMainWindow::Action(const std::string& name) const {
  auto found = actions_.find(name);
  return found == actions_.end() ? nullptr : found->second;
}

void TMainWindow::Run(const TMenuItem& item) {
  RunMenuItem(game_, item);
  Refresh();
}

void TMainWindow::Refresh() {
  if (QAction* pause = Action("Pause1")) pause->setText(Caption(*FindMenuItem("Pause1"), game_));
  const std::string& checked = CheckedSoundItem(game_).Name;
  for (const TMenuItem& item : MainMenu())
    if (item.Kind == TMenuItem::SoundChoice) Action(item.Name)->setChecked(item.Name == checked);
  canvas_->Sync(false);
  events_.Follow();
}

void TMainWindow::PaintNow() { canvas_->Sync(true); }

void TMainWindow::closeEvent(QCloseEvent* event) {
  if (!events_.CloseEditor()) {
    event->ignore();
    return;
  }
  event->accept();
  QCoreApplication::quit();
}
