#pragma once

#include <QWidget>

#include "platform/Form.h"
#include "platform/render/FormPainter.h"

namespace platform::qt {

// Draws a form's pictures, panels and lists, and gives it the mouse and the keys.
class Canvas : public QWidget {
 public:
  Canvas(TForm& form, render::FormPainter& painter, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  TControl* ControlAt(const QPoint& point) const;
  TForm& form_;
  render::FormPainter& painter_;
  TControl* pressed_ = nullptr;
};

}  // namespace platform::qt
