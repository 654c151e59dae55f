#include "window/Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

#include "app/Menu.h"
#include "core/game/Game.h"
#include "window/KeyMap.h"

TCanvas::TCanvas(TGame& game, const TPictures& pictures, QWidget* parent)
    : QWidget(parent), game_(game), painter_(pictures), frame_(TGamePainter::FrameOf(game)) {
  setFixedSize(layout::kWidth, layout::kHeight);
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is drawn by us; nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (!pictures.Cursor.isNull())
    setCursor(QCursor(QPixmap::fromImage(pictures.Cursor), pictures.CursorHotSpot.x(),
                      pictures.CursorHotSpot.y()));
}

void TCanvas::Sync(bool now) {
  TFrame frame = TGamePainter::FrameOf(game_);
  const QRegion changed = TGamePainter::Changed(frame_, frame);
  frame_ = std::move(frame);
  if (changed.isEmpty()) return;
  if (now && isVisible())
    repaint(changed);
  else
    update(changed);
}

void TCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter_.Paint(painter, game_, event->rect());
}

void TCanvas::keyPressEvent(QKeyEvent* event) {
  const TKey key = VirtualKey(*event);
  if (key == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  MainWindowKey(game_, key, ShiftState(event->modifiers()));
  if (Handled) Handled();
}

int TCanvas::ThingAt(const QPoint& point) const {
  if (!rect().contains(point) || point.y() < kStripHeight) return kNothing;
  if (game_.GameOverShown && layout::kGameOver.contains(point)) return kNothing;
  auto hits = [&](const TPotvora& creature) {
    return creature.Picture.Kind != TPicture::None &&
           QRect(creature.Left, creature.Top, kCellSize, kCellSize).contains(point);
  };
  // The topmost first: the hero above the robots, robot 4 above robot 1.
  if (hits(game_.Hero)) return 0;
  for (int n = 4; n >= 1; --n)
    if (hits(game_.Roboti.Robots[n])) return n;
  const int row = (point.y() - kStripHeight) / kCellSize, col = point.x() / kCellSize;
  return 5 + row * kCols + col;
}

void TCanvas::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton ? ThingAt(event->position().toPoint()) : kNothing;
}

// A click is a press and a release over the same thing.
void TCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const int thing = ThingAt(event->position().toPoint());
  const bool clicked = event->button() == Qt::LeftButton && thing != kNothing && thing == pressed_;
  pressed_ = kNothing;
  if (!clicked) return;
  game_.Handle([this] { game_.TogglePause(); });
  if (Handled) Handled();
}
