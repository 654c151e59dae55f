/*
 * Mirrors a form's menu tree as native Qt menus and shows its client area on a fixed-size canvas.
 * The constructor walks the tree once and records the QAction of each command in actions_. After
 * that, state flows from the model outwards: UpdateItem and UpdateForm copy captions and check
 * marks to Qt, and a chosen action runs the model's click first and then refreshes itself.
 */
#include "platform/qt/MainWindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "platform/Application.h"

namespace platform::qt {

QString ShortCutText(TShortCut shortCut) {
  if (shortCut == 0) return {};
  QString text;
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scAlt) text += "Alt+";
  // The low twelve bits hold the key. With vk::F1 + 4 there and scCtrl set, the text is "Ctrl+F5".
  const Word key = Word(shortCut & 0xFFF);
  if (key >= vk::F1 && key < vk::F1 + 24)
    text += "F" + QString::number(key - vk::F1 + 1);
  else
    text += QChar(key);
  return text;
}

QString MenuText(const TMenuItem& item) {
  QString text = QString::fromStdString(item.Caption());
  if (item.ShortCut) text += "\t" + ShortCutText(item.ShortCut);
  return text;
}

MainWindow::MainWindow(TForm& form, render::FormPainter& painter)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      form_(form) {
  if (form.Menu) {
    // Items at the top level become menus even when they have no children.
    for (TMenuItem* top : form.Menu->Root()->Items()) {
      QMenu* menu = menuBar()->addMenu(QString::fromStdString(top->Caption()));
      AddItems(menu, *top);
    }
  }
  canvas_ = new Canvas(form, painter, this);
  setCentralWidget(canvas_);
  UpdateForm();
  // Not resizable: the size follows the canvas and the menu bar.
  adjustSize();
  setFixedSize(sizeHint());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    move(available.center() - QPoint(width() / 2, height() / 2));
  }
  canvas_->setFocus();
}

void MainWindow::AddItems(QMenu* menu, TMenuItem& parent) {
  QActionGroup* group = nullptr;
  // A radio group that shows a mark: one whose item is checked. The others are
  // radio items that are never checked and look like plain commands.
  bool marked = false;
  for (TMenuItem* item : parent.Items()) marked = marked || (item->RadioItem && item->Checked());
  for (TMenuItem* item : parent.Items()) {
    if (item->IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    // A submenu gets no entry in actions_; only its commands do, through the recursive call.
    if (!item->Items().empty()) {
      QMenu* sub = menu->addMenu(QString::fromStdString(item->Caption()));
      AddItems(sub, *item);
      continue;
    }
    QAction* action = menu->addAction(MenuText(*item));
    if (item->RadioItem && marked) {
      action->setCheckable(true);
      // One group for all radio items of this menu, made when first needed and owned by the menu.
      // A QActionGroup is exclusive by default, so checking one item unchecks the rest.
      if (!group) group = new QActionGroup(menu);
      group->addAction(action);
    }
    if (item->Default) {
      QFont bold = action->font();
      bold.setBold(true);
      action->setFont(bold);
    }
    action->setEnabled(item->Enabled);
    actions_[item] = action;
    QObject::connect(action, &QAction::triggered, this, [this, item] {
      item->Click();
      UpdateItem(*item);  // only the handler checks an item, never the click itself
    });
    UpdateItem(*item);
  }
}

void MainWindow::UpdateItem(TMenuItem& item) {
  auto found = actions_.find(&item);
  // Separators and submenus have no action here, so a change to one of them ends at this point.
  if (found == actions_.end()) return;
  found->second->setText(MenuText(item));
  // Whether an action is checkable was settled in AddItems and is not decided again here.
  if (found->second->isCheckable()) found->second->setChecked(item.Checked());
}

void MainWindow::UpdateForm() { setWindowTitle(QString::fromStdString(form_.Caption())); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // Accepting lets the window close; Application is then told to terminate as well.
  event->accept();
  if (Application) Application->Terminate();
}

}  // namespace platform::qt
