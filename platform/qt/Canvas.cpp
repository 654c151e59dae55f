/*
 * Turns Qt's paint, key and mouse events on one widget into calls on a form and its painter.
 * Painting hands over just the damaged rectangle. A press stores the control under it in pressed_,
 * and the release compares and clears it, so the two mouse handlers work as a pair.
 */
#include "platform/qt/Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/KeyMap.h"

namespace platform::qt {

Canvas::Canvas(TForm& form, render::FormPainter& painter, QWidget* parent)
    : QWidget(parent), form_(form), painter_(painter) {
  setFixedSize(form.ClientWidth, form.ClientHeight);
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is drawn by us; nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter_.Paint(painter, form_, event->rect());
}

void Canvas::keyPressEvent(QKeyEvent* event) {
  const Word key = VirtualKey(*event);
  // Qt's default handler ignores the key, so a parent widget may still get it.
  if (key == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  form_.KeyDown(key, ShiftState(event->modifiers()));
}

TControl* Canvas::ControlAt(const QPoint& point) const {
  const auto& controls = form_.Controls();
  // Backwards, because later controls are painted over earlier ones: the topmost visible one wins.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if ((*it)->Visible() && (*it)->BoundsRect().Contains(point.x(), point.y())) return *it;
  return nullptr;
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton ? ControlAt(event->position().toPoint()) : nullptr;
}

// A click is a press and a release over the same control.
void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  TControl* control = ControlAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && control && control == pressed_) control->Click();
  pressed_ = nullptr;
}

}  // namespace platform::qt
