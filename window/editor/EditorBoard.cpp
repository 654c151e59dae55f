/*
 * Shows the editor's map as a widget and turns mouse and keys into edits of the TMapEditor it
 * shares with its owner, which keeps the map, the cursor and the strokes. A press picks the brush
 * and begins a stroke, moves extend it and the release ends it; a brush of 0 means no stroke is
 * running, so moves and releases test it first. Edits end with a repaint and a call of Edited,
 * through which the owner follows.
 */
#include "window/editor/EditorBoard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <algorithm>
#include <cstdlib>

#include "core/creatures/Potvora.h"

namespace {

const QColor kCursorColour(255, 200, 0);
const QColor kProblemColour(220, 0, 0);
const QColor kInvisibleWallColour(120, 120, 120);

}  // namespace

TEditorBoard::TEditorBoard(TMapEditor& editor, const TPictures& pictures, int zoom, QWidget* parent)
    : QWidget(parent), editor_(editor), pictures_(pictures), zoom_(std::max(zoom, 1)) {
  setFixedSize(kCols * kCellSize * zoom_, kRows * kCellSize * zoom_);
  setFocusPolicy(Qt::StrongFocus);
  // Qt then does not erase the background, so paintEvent has to cover the whole widget; the tile
  // in each cell does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TEditorBoard::SetZoom(int zoom) {
  // At least 1, since CellAt divides by the zoom.
  zoom_ = std::max(zoom, 1);
  setFixedSize(kCols * kCellSize * zoom_, kRows * kCellSize * zoom_);
  update();
}

TMapCell TEditorBoard::CellAt(const QPoint& point) const {
  // Tested before dividing: integer division truncates toward zero, so with 40-pixel cells x = -5
  // would give 0 + 1 and pass for column 1.
  if (!rect().contains(point)) return {};
  return {point.y() / (kCellSize * zoom_) + 1, point.x() / (kCellSize * zoom_) + 1};
}

QPoint TEditorBoard::CellCorner(const TMapCell& cell) const {
  return QPoint((cell.Col - 1) * kCellSize * zoom_, (cell.Row - 1) * kCellSize * zoom_);
}

void TEditorBoard::MarkProblems(std::vector<TMapCell> cells) {
  problems_ = std::move(cells);
  update();
}

// The tile, then the creature that starts there. An invisible wall gets a
// mark, or it could not be seen to be edited.
void PaintMapCharacter(QPainter& painter, TQtDrawn& drawn, const TPictures& pictures, char c,
                       const QPoint& at) {
  // 'V', 'P' and '0' stay on the floor tile; a digit from 1 to 9 is its own tile index.
  int tile = kFloorTile;
  if (c >= '1' && c <= '9') tile = c - '0';
  if (c == 'D' || c == 'R') tile = kDotTile;
  painter.drawImage(at, drawn.Drawn(pictures.Tiles[tile], false));
  if (c == 'P' || c == 'R') {
    const TPicture creature =
        c == 'P' ? TPicture{TPicture::Walk, 1, kRight} : TPicture{TPicture::Robot, 1, 0};
    painter.drawImage(at, drawn.Drawn(pictures.Of(creature), true));
  }
  if (c == '0') {
    // Set pixel by pixel, so that it scales as crisply as the tiles.
    QImage mark(kCellSize, kCellSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and those between the dots must let the floor through.
    mark.fill(Qt::transparent);
    for (int k = 0; k < kCellSize; k += 2) {
      for (const QPoint& dot : {QPoint(k, 0), QPoint(k, kCellSize - 1), QPoint(0, k),
                                QPoint(kCellSize - 1, k), QPoint(k, k)})
        mark.setPixel(dot, kInvisibleWallColour.rgb());
    }
    painter.drawImage(at, mark);
  }
}

void TEditorBoard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  {
    // Whole pixels scaled whole: crisp at every zoom.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Only the cells are drawn in unscaled pixels; the frames below come after restore() and work
    // in widget pixels.
    painter.scale(zoom_, zoom_);
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col)
        PaintMapCharacter(painter, painter_, pictures_, editor_.At(row, col),
                          QPoint((col - 1) * kCellSize, (row - 1) * kCellSize));
    painter.restore();
  }
  const int size = kCellSize * zoom_;
  painter.setBrush(Qt::NoBrush);
  for (const TMapCell& cell : problems_) {
    painter.setPen(QPen(kProblemColour, zoom_, Qt::DashLine));
    // An outline reaches one pixel past its rectangle's size, so size - 1 keeps it centred on the
    // cell's own last pixel.
    painter.drawRect(QRect(CellCorner(cell), QSize(size - 1, size - 1)));
  }
  const QRect cursor(CellCorner(editor_.Cursor()), QSize(size, size));
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(cursor.adjusted(0, 0, -1, -1));
  // The inset leaves the black line visible: at zoom 2 the pen is 4 wide and centred 3 pixels in,
  // covering 1 to 5, while black keeps pixel 0.
  painter.setPen(QPen(kCursorColour, 2 * zoom_));
  painter.drawRect(cursor.adjusted(zoom_ + 1, zoom_ + 1, -zoom_ - 1, -zoom_ - 1));
}

void TEditorBoard::mousePressEvent(QMouseEvent* event) {
  const TMapCell cell = CellAt(event->position().toPoint());
  if (cell.Row == 0) return;
  if (event->button() == Qt::LeftButton)
    brush_ = editor_.Tool;
  else if (event->button() == Qt::RightButton)
    brush_ = 'V';
  else
    return;
  editor_.SetCursor(cell.Row, cell.Col);
  editor_.BeginStroke();
  switch (editor_.Shape) {
    case TMapEditor::Pen:
      editor_.Paint(cell.Row, cell.Col, brush_);
      break;
    case TMapEditor::Rectangle:
      editor_.PaintRectangle(cell, cell, brush_);
      break;
    case TMapEditor::Fill:
      // A fill is done at the click; the drag adds nothing.
      editor_.FillFrom(cell.Row, cell.Col, brush_);
      editor_.EndStroke();
      // With no brush left, later moves and the release return at once and the stroke is not ended
      // twice.
      brush_ = 0;
      break;
  }
  // A rectangle grows from anchor_, a pen line goes on from last_.
  anchor_ = last_ = cell;
  update();
  if (Edited) Edited();
}

void TEditorBoard::PaintTo(const TMapCell& cell) {
  // The longer axis sets the steps, so neighbouring cells touch. From (2,2) to (4,7) there are 5
  // steps, through rows 2, 2, 3, 3, 4 and columns 3 to 7.
  const int steps = std::max(std::abs(cell.Row - last_.Row), std::abs(cell.Col - last_.Col));
  for (int step = 1; step <= steps; ++step)
    editor_.Paint(last_.Row + (cell.Row - last_.Row) * step / steps,
                  last_.Col + (cell.Col - last_.Col) * step / steps, brush_);
  last_ = cell;
}

void TEditorBoard::mouseMoveEvent(QMouseEvent* event) {
  if (!brush_) return;
  // Past the edge the stroke goes on along it.
  const QPoint point = event->position().toPoint();
  // Clamped to the last pixel inside, so CellAt cannot answer row 0 here.
  const QPoint inside(std::clamp(point.x(), 0, width() - 1),
                      std::clamp(point.y(), 0, height() - 1));
  const TMapCell cell = CellAt(inside);
  if (cell == last_) return;
  if (editor_.Shape == TMapEditor::Rectangle) {
    editor_.PaintRectangle(anchor_, cell, brush_);
    last_ = cell;
  } else {
    PaintTo(cell);
  }
  editor_.SetCursor(cell.Row, cell.Col);
  update();
  if (Edited) Edited();
}

void TEditorBoard::mouseReleaseEvent(QMouseEvent*) {
  if (!brush_) return;
  brush_ = 0;
  editor_.EndStroke();
  if (Edited) Edited();
}

void TEditorBoard::keyPressEvent(QKeyEvent* event) {
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  switch (event->key()) {
    case Qt::Key_Left:
      editor_.MoveCursor(0, -1);
      break;
    case Qt::Key_Right:
      editor_.MoveCursor(0, 1);
      break;
    case Qt::Key_Up:
      editor_.MoveCursor(-1, 0);
      break;
    case Qt::Key_Down:
      editor_.MoveCursor(1, 0);
      break;
    case Qt::Key_Backspace:
      editor_.Backspace();
      break;
    default: {
      const QString text = event->text();
      // Only a single ASCII character that Type accepts is an edit. The rest goes to QWidget,
      // which passes it on to the parent, and returns without a repaint or Edited.
      if (!plain || text.size() != 1 || text[0].unicode() > 0x7F ||
          !editor_.Type(char(text[0].unicode()))) {
        QWidget::keyPressEvent(event);
        return;
      }
    }
  }
  update();
  if (Edited) Edited();
}
