#include "window/MenuWatch.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>

TMenuWatch::TMenuWatch(QMenuBar* bar, std::function<void(bool open)> changed)
    : QObject(bar), bar_(bar), changed_(std::move(changed)) {
  bar_->installEventFilter(this);
  for (QMenu* menu : bar_->findChildren<QMenu*>()) menu->installEventFilter(this);
}

bool TMenuWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      Update();
      break;
    case QEvent::ChildPolished:
      // A menu added later is watched too, before it first shows.
      if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child()))
        menu->installEventFilter(this);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void TMenuWatch::Update() {
  bool open = bar_->isVisible() && bar_->hasFocus();
  for (const QMenu* menu : bar_->findChildren<QMenu*>()) open = open || menu->isVisible();
  if (open == open_) return;
  open_ = open;
  changed_(open);
}
